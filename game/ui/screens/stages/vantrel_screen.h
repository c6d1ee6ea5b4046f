#pragma once
#include "ui/screen_base.h"

// The screen of the throwing stage: its touch area sends the stage's tap keys
// ("Game/VantrelDown", "Game/VantrelUp"); the rest is made of screen components.
class VantrelScreen : public ScreenBase {
  ENGINE_TYPE(VantrelScreen)
};
