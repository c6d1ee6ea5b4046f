/*
 * Converts between Euler degrees and quaternions through the engine, and builds look and blend
 * rotations with its own vector math.
 */
#include "camera/euler_rotation.h"

#include <algorithm>

#include "engine/scene/euler_angles.h"

glm::quat EulerToRotation(glm::vec3 degrees) { return engine::EulerToQuat(degrees); }

glm::vec3 RotationToEuler(glm::quat rotation) { return engine::QuatToEuler(rotation); }

glm::quat LookRotation(glm::vec3 direction) {
  if (glm::dot(direction, direction) < 1e-12f) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  const glm::vec3 forward = glm::normalize(direction);
  glm::vec3 right = glm::cross(glm::vec3(0, 1, 0), forward);
  // Looking straight up or down is parallel to world up, so the first cross product is zero; for
  // (0, 1, 0) this one gives (-1, 0, 0).
  if (glm::dot(right, right) < 1e-12f) right = glm::cross(glm::vec3(0, 0, 1), forward);
  right = glm::normalize(right);
  return glm::quat_cast(glm::mat3(right, glm::cross(forward, right), forward));
}

glm::quat LerpRotation(glm::quat from, glm::quat to, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  // q and -q are the same rotation; flipping the sign picks the shorter arc.
  if (glm::dot(from, to) < 0.0f) to = -to;
  const glm::quat blended(from.w + (to.w - from.w) * t, from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t,
                          from.z + (to.z - from.z) * t);
  return glm::normalize(blended);
}
