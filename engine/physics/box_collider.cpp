/*
 * Stores a box's edge lengths, has the shape rebuilt when they change, and gives its extent as
 * half of them on either side.
 */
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

void BoxCollider::LocalExtent(glm::vec3& min, glm::vec3& max) const {
  // A size of (2, 1, 4) gives a max of (1, 0.5, 2).
  max = size_ * 0.5f;
  min = -max;
}

}  // namespace engine
