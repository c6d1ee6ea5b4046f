#include "engine/physics/box_collider.h"

#include "engine/assets/field_visitor.h"

namespace engine {

ENGINE_DEFINE_TYPE(BoxCollider, Collider)

void BoxCollider::SetSize(glm::vec3 size) {
  size_ = size;
  Refresh();
}

void BoxCollider::Reflect(FieldVisitor& v) {
  Collider::Reflect(v);
  v.Field("size", size_);
}

}  // namespace engine
