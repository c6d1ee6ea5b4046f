#include "engine/scene/euler_angles.h"

#include <cmath>

namespace engine {

glm::quat EulerToQuat(glm::vec3 degrees) {
  const glm::vec3 r = glm::radians(degrees);
  return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
         glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

glm::vec3 QuatToEuler(glm::quat q) {
  const glm::vec3 forward = q * glm::vec3(0, 0, 1);
  const glm::vec3 right = q * glm::vec3(1, 0, 0);
  const glm::vec3 up = q * glm::vec3(0, 1, 0);
  // atan2 rather than asin: asin loses most of its precision near the poles.
  const float horizontal = std::hypot(forward.x, forward.z);
  const float pitch = std::atan2(-forward.y, horizontal);
  float yaw, roll;
  // Fold roll into yaw only where yaw truly cannot be read, or near-vertical
  // rotations come back turned.
  if (horizontal > 1e-5f) {
    yaw = std::atan2(forward.x, forward.z);
    roll = std::atan2(right.y, up.y);
  } else {  // looking straight up or down: fold roll into yaw
    yaw = std::atan2(-right.z, right.x);
    roll = 0.0f;
  }
  auto wrap = [](float radians) {
    float d = glm::degrees(radians);
    d = std::fmod(d, 360.0f);
    if (d < 0) d += 360.0f;
    if (d >= 359.9995f) d = 0.0f;
    return d;
  };
  return {wrap(pitch), wrap(yaw), wrap(roll)};
}

}  // namespace engine
