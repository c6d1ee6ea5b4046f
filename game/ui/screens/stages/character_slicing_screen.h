#pragma once
#include "ui/screen_base.h"

// The screen while a struck enemy is sliced: its touch area sends the swipe
// keys ("Game/CharacterSlicingPointerDown", "Game/CharacterSlicingPointerUp").
class CharacterSlicingScreen : public ScreenBase {
  ENGINE_TYPE(CharacterSlicingScreen)
};
