#include "camera/euler_rotation.h"

#include <algorithm>
#include <cmath>

namespace {

float WrapDegrees(float radians) {
  float degrees = std::fmod(glm::degrees(radians), 360.0f);
  if (degrees < 0.0f) degrees += 360.0f;
  return degrees >= 360.0f ? 0.0f : degrees;
}

}  // namespace

glm::quat EulerToRotation(glm::vec3 degrees) {
  const glm::vec3 r = glm::radians(degrees);
  return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
         glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

glm::vec3 RotationToEuler(glm::quat rotation) {
  const glm::vec3 forward = rotation * glm::vec3(0, 0, 1);
  const glm::vec3 right = rotation * glm::vec3(1, 0, 0);
  const glm::vec3 up = rotation * glm::vec3(0, 1, 0);
  const float horizontal = std::hypot(forward.x, forward.z);
  const float pitch = std::atan2(-forward.y, horizontal);
  if (horizontal > 1e-5f) {
    return {WrapDegrees(pitch), WrapDegrees(std::atan2(forward.x, forward.z)), WrapDegrees(std::atan2(right.y, up.y))};
  }
  // Looking straight up or down, yaw and roll turn about the same axis: keep it all in yaw.
  return {WrapDegrees(pitch), WrapDegrees(std::atan2(-right.z, right.x)), 0.0f};
}

glm::quat LookRotation(glm::vec3 direction) {
  if (glm::dot(direction, direction) < 1e-12f) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  const glm::vec3 forward = glm::normalize(direction);
  glm::vec3 right = glm::cross(glm::vec3(0, 1, 0), forward);
  if (glm::dot(right, right) < 1e-12f) right = glm::cross(glm::vec3(0, 0, 1), forward);
  right = glm::normalize(right);
  return glm::quat_cast(glm::mat3(right, glm::cross(forward, right), forward));
}

glm::quat LerpRotation(glm::quat from, glm::quat to, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  if (glm::dot(from, to) < 0.0f) to = -to;
  const glm::quat blended(from.w + (to.w - from.w) * t, from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t,
                          from.z + (to.z - from.z) * t);
  return glm::normalize(blended);
}
