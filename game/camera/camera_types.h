/*
 * Compile-time keys for picking a camera entry, so that callers share one spelling. They view
 * string literals, which live as long as the program, so a copied key never dangles.
 */
#pragma once
#include <string_view>

// The camera keys; each is matched against CameraInfo::Type exactly.
struct CameraTypes {
  // The text is shorter than the constant's name: an entry typed "DefaultCamera" would not match
  // this key.
  static constexpr std::string_view DefaultCamera = "Default";
  static constexpr std::string_view DashCamera = "DashCamera";
  static constexpr std::string_view FlightSlicerCamera = "FlightSlicerCamera";
  static constexpr std::string_view FlightSlicerTargetingCamera = "FlightSlicerTargetingCamera";
  static constexpr std::string_view FlightSlicerPreTargetingCamera = "FlightSlicerPreTargetingCamera";
  static constexpr std::string_view CharacterSlicingCamera = "CharacterSlicingCamera";
  static constexpr std::string_view MenuCamera = "MenuCamera";
  static constexpr std::string_view ThirdPersonCamera = "ThirdPersonCamera";
  static constexpr std::string_view AirSlicingCamera = "AirSlicingCamera";
  static constexpr std::string_view FinishCamera = "FinishCamera";
  static constexpr std::string_view VantrelTargeting = "VantrelTargeting";
  static constexpr std::string_view ShopCamera = "ShopCamera";
};
