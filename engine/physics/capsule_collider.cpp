/*
 * Stores a capsule's radius, height and long axis, has the shape rebuilt when one changes, and
 * derives its extent from all three.
 */
#include "engine/physics/capsule_collider.h"

#include <algorithm>

#include "engine/assets/field_visitor.h"

namespace engine {

ENGINE_DEFINE_TYPE(CapsuleCollider, Collider)

void CapsuleCollider::SetRadius(float radius) {
  radius_ = radius;
  Refresh();
}

void CapsuleCollider::SetHeight(float height) {
  height_ = height;
  Refresh();
}

void CapsuleCollider::SetDirection(Axis axis) {
  direction_ = axis;
  Refresh();
}

void CapsuleCollider::Reflect(FieldVisitor& v) {
  Collider::Reflect(v);
  v.Field("radius", radius_);
  v.Field("height", height_);
  v.Field("direction", direction_);
}

void CapsuleCollider::LocalExtent(glm::vec3& min, glm::vec3& max) const {
  max = glm::vec3(radius_);
  // Height includes the caps, so half of it reaches the tip. The radius is the least allowed:
  // radius 0.5 with height 0.6 gives 0.5, not 0.3.
  max[static_cast<int>(direction_)] = std::max(height_ * 0.5f, radius_);
  min = -max;
}

}  // namespace engine
