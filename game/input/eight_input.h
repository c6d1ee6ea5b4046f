#pragma once
// Smooths raw drag deltas into a joystick vector no longer than 1: a long delta
// swings the joystick to its direction at once, a short one only nudges it.
// The settings are shared by every filter, loaded when the first one is made
// (and again in each new engine).
#include <memory>

#include <glm/vec2.hpp>

#include "input/eight_input_settings.h"

class EightInput {
 public:
  EightInput();
  explicit EightInput(glm::vec2 startVector);

  void SetVector(glm::vec2 vector) { virtualJoystickVector = vector; }
  // A zero delta leaves the joystick as it is.
  glm::vec2 GetDirection(glm::vec2 delta);

 private:
  static void LoadSettings();

  static inline std::shared_ptr<const EightInputSettings> settings;

  glm::vec2 virtualJoystickVector{0.0f};
};
