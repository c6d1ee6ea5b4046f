#include "engine/physics/capsule_collider.h"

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

}  // namespace engine
