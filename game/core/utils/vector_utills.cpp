/*
 * Changes one local Euler angle or position component of a transform by reading the whole vector,
 * replacing one entry and writing the vector back. Comparison and masking go through the axes with
 * HasAxis, so an axis left out of the flags cannot fail a comparison and comes out as zero in a
 * mask.
 */
#include "core/utils/vector_utills.h"

#include <cmath>

#include "engine/scene/transform.h"

namespace {

void SetEulerComponent(engine::Transform& transform, int component, float degrees) {
  glm::vec3 euler = transform.LocalEulerAngles();
  euler[component] = degrees;
  transform.SetLocalEulerAngles(euler);
}

void SetPositionComponent(engine::Transform& transform, int component, float value) {
  glm::vec3 position = transform.LocalPosition();
  position[component] = value;
  transform.SetLocalPosition(position);
}

}  // namespace

void VectorUtills::SetXRotation(engine::Transform& transform, float degrees) { SetEulerComponent(transform, 0, degrees); }
void VectorUtills::SetYRotation(engine::Transform& transform, float degrees) { SetEulerComponent(transform, 1, degrees); }
void VectorUtills::SetZRotation(engine::Transform& transform, float degrees) { SetEulerComponent(transform, 2, degrees); }
void VectorUtills::SetXPosition(engine::Transform& transform, float value) { SetPositionComponent(transform, 0, value); }
void VectorUtills::SetYPosition(engine::Transform& transform, float value) { SetPositionComponent(transform, 1, value); }
void VectorUtills::SetZPosition(engine::Transform& transform, float value) { SetPositionComponent(transform, 2, value); }

bool VectorUtills::IsEquals(glm::vec3 vector1, glm::vec3 vector2, VectorAxis axis, float accuracy) {
  const VectorAxis axes[] = {VectorAxis::X, VectorAxis::Y, VectorAxis::Z};
  for (int i = 0; i < 3; ++i) {
    // A negated less-than rather than >=, so a NaN difference counts as unequal. With accuracy
    // 0.1, (1, 2, 3) and (1, 2.05, 9) are equal for X | Y but not for All, where Z differs by 6.
    if (HasAxis(axis, axes[i]) && !(std::abs(vector1[i] - vector2[i]) < accuracy)) return false;
  }
  return true;
}

glm::vec3 VectorUtills::CorrectAxis(glm::vec3 v, VectorAxis axis) {
  return {HasAxis(axis, VectorAxis::X) ? v.x : 0.0f, HasAxis(axis, VectorAxis::Y) ? v.y : 0.0f,
          HasAxis(axis, VectorAxis::Z) ? v.z : 0.0f};
}
