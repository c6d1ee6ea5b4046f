#pragma once
#include "ui/screen_base.h"

// The level lost. The way back to the menu is a ChangeGameStateButton on its
// continue button.
class ResultLoseScreen : public ScreenBase {
  ENGINE_TYPE(ResultLoseScreen)
};
