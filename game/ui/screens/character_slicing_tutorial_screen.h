#pragma once
#include "ui/screens/tutorial_screen_base.h"

// The tutorial shown before character slicing: swipe across the struck enemy.
class CharacterSlicingTutorialScreen : public TutorialScreenBase {
  ENGINE_TYPE(CharacterSlicingTutorialScreen)
};
