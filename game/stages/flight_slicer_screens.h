#pragma once
// The screens of the flight-slicer stage, by class name.
#include <string_view>

struct FlightSlicerScreens {
  static constexpr std::string_view TargetingFlightSlicerScreen = "TargetingFlightSlicerScreen";
  static constexpr std::string_view FlightSlicerScreen = "FlightSlicerScreen";
  static constexpr std::string_view FlightSlicerMoveTutorialScreen = "FlightSlicerMoveTutorialScreen";
};
