/*
 * Keeps the sphere's radius and derives its bounds from it: LocalExtent gives the unscaled cube
 * around the origin, which Bounds scales and places around the transformed centre.
 */
#include "engine/physics/sphere_collider.h"

#include <algorithm>

#include "engine/assets/field_visitor.h"

namespace engine {

ENGINE_DEFINE_TYPE(SphereCollider, Collider)

void SphereCollider::SetRadius(float radius) {
  radius_ = radius;
  Refresh();
}

void SphereCollider::Reflect(FieldVisitor& v) {
  Collider::Reflect(v);
  v.Field("radius", radius_);
}

void SphereCollider::LocalExtent(glm::vec3& min, glm::vec3& max) const {
  max = glm::vec3(radius_);
  min = -max;
}

// The physics keeps a sphere round under uneven scale, at its largest axis.
ColliderBounds SphereCollider::Bounds() const {
  glm::vec3 low, high;
  LocalExtent(low, high);
  const glm::vec3 scale = glm::abs(GetTransform().LossyScale());
  // Scale (1, -3, 2) gives 3, so radius 0.5 reaches 1.5 along each world axis.
  const float largest = std::max({scale.x, scale.y, scale.z});
  const glm::vec3 centre = GetTransform().TransformPoint(Center());
  return {centre + low * largest, centre + high * largest};
}

}  // namespace engine
