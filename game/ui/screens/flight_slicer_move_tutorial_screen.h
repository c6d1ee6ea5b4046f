#pragma once
#include "ui/screens/tutorial_screen_base.h"

// The tutorial shown before steering the flying blade.
class FlightSlicerMoveTutorialScreen : public TutorialScreenBase {
  ENGINE_TYPE(FlightSlicerMoveTutorialScreen)
};
