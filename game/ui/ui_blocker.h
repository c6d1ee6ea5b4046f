#pragma once
#include "ui/popup_base.h"

// A full-screen popup with nothing to see that swallows every touch while it is up.
class UiBlocker : public PopupBase {
  ENGINE_TYPE(UiBlocker)
};
