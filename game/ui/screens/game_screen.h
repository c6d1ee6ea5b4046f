#pragma once
#include "ui/screen_base.h"

// The head-up display while the player crosses the level; its content is
// made of screen components.
class GameScreen : public ScreenBase {
  ENGINE_TYPE(GameScreen)
};
