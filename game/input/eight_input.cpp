/*
 * Blends each drag delta into a remembered joystick vector, with a weight that grows with the
 * delta's length, and caps the result at length 1. The constructors load the shared settings if
 * none are held, so GetDirection uses them without a check.
 */
#include "input/eight_input.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "core/singleton_lifetime.h"
#include "engine/assets/resources.h"
#include "engine/core/log.h"

EightInput::EightInput() : EightInput(glm::vec2(0.0f)) {}

EightInput::EightInput(glm::vec2 startVector) : virtualJoystickVector(startVector) {
  if (!settings) LoadSettings();
}

glm::vec2 EightInput::GetDirection(glm::vec2 delta) {
  const float length = glm::length(delta);
  // Below this a delta has no usable direction; t is 0 there anyway.
  constexpr float kNoDirection = 1e-5f;
  if (length < kNoDirection) return virtualJoystickVector;
  const float t = std::clamp(length / settings->sensetive, 0.0f, 1.0f);
  // With sensetive 10, a delta of (5, 0) gives t = 0.5 and moves (0, 1) to (0.5, 0.5); a length of
  // 10 or more gives t = 1 and the delta's own direction.
  glm::vec2 joystick = virtualJoystickVector + (delta / length - virtualJoystickVector) * t;
  if (glm::length(joystick) > 1.0f) joystick = glm::normalize(joystick);
  virtualJoystickVector = joystick;
  return joystick;
}

void EightInput::LoadSettings() {
  engine::Resources* resources = engine::Resources::TryCurrent();
  std::shared_ptr<EightInputSettings> loaded =
      resources ? resources->Load<EightInputSettings>(EightInputSettings::kResourcePath) : nullptr;
  if (!loaded) {
    engine::LogError("Can't find resource of " + EightInputSettings::StaticType().name);
    loaded = std::make_shared<EightInputSettings>();
  } else if (!(loaded->sensetive > 0.0f) || !std::isfinite(loaded->sensetive)) {
    // GetDirection divides by sensetive, so zero, negative, infinite and NaN values all end up
    // here.
    engine::LogError(std::string(EightInputSettings::kResourcePath) + ": sensetive must be above 0; using " +
                     std::to_string(EightInputSettings::kDefaultSensetive));
    // The loaded asset is shared through Resources, so defaults stand in rather than editing it.
    loaded = std::make_shared<EightInputSettings>();
  }
  settings = loaded;
  ResetWhenEngineStops([] { settings.reset(); });
}
