/*
 * Converts between directions, rotations and yaw degrees about the +y axis. FacingRotation takes
 * its angle from atan2 and passes it to AboutVertical, while LookRotation builds a full basis and
 * so keeps the pitch.
 */
#include "characters/movement/yaw_angles.h"

#include <cmath>

#include "engine/scene/euler_angles.h"

namespace yaw_angles {

float Yaw(glm::quat rotation) { return engine::QuatToEuler(rotation).y; }

float Wrap(float degrees) {
  // fmod keeps the sign of its dividend, hence the extra 360 for negatives: 190 gives 10, then
  // -170; -190 gives -10, 350, then 170. 180 itself becomes -180.
  const float wrapped = std::fmod(degrees + 180.0f, 360.0f);
  return (wrapped < 0.0f ? wrapped + 360.0f : wrapped) - 180.0f;
}

glm::quat FacingRotation(glm::vec3 direction) {
  if (direction.x == 0.0f && direction.z == 0.0f) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  // x goes first so that +z is 0 degrees and +x is 90.
  return AboutVertical(glm::degrees(std::atan2(direction.x, direction.z)));
}

glm::quat AboutVertical(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f)); }

glm::quat LookRotation(glm::vec3 direction) {
  if (glm::dot(direction, direction) < 1e-12f) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  const glm::vec3 forward = glm::normalize(direction);
  glm::vec3 right = glm::cross(glm::vec3(0.0f, 1.0f, 0.0f), forward);
  // Straight up or down: any horizontal right will do.
  if (glm::dot(right, right) < 1e-12f) right = glm::cross(glm::vec3(0.0f, 0.0f, 1.0f), forward);
  right = glm::normalize(right);
  // The matrix columns are right, up and forward; up is recomputed so that all three are
  // perpendicular.
  return glm::normalize(glm::quat_cast(glm::mat3(right, glm::cross(forward, right), forward)));
}

}  // namespace yaw_angles
