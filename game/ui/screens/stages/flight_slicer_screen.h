#pragma once
#include "ui/screen_base.h"

// The screen while the flying blade is steered: its touch area sends the
// blade's steering keys ("Game/FlightPointerDown", "Game/FlightPointerUp");
// the rest is made of screen components.
class FlightSlicerScreen : public ScreenBase {
  ENGINE_TYPE(FlightSlicerScreen)
};
