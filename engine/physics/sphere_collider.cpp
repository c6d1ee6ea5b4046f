#include "engine/physics/sphere_collider.h"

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

}  // namespace engine
