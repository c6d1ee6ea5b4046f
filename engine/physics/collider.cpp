/*
 * Links a collider component to the physics scene and works out its world bounds. Enabling adds it
 * to the current world's scene, disabling removes it, and setters go through Refresh, which marks
 * it dirty there. Derived shapes supply only LocalExtent; Bounds does the rest.
 */
#include "engine/physics/collider.h"

#include <limits>

#include "engine/assets/field_visitor.h"
#include "engine/core/log.h"
#include "engine/physics/physics_scene.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace engine {

ENGINE_DEFINE_ABSTRACT_TYPE(Collider, Component)

void Collider::SetTrigger(bool trigger) {
  if (isTrigger_ == trigger) return;
  isTrigger_ = trigger;
  Refresh();
}

void Collider::SetCenter(glm::vec3 center) {
  center_ = center;
  Refresh();
}

Rigidbody* Collider::AttachedRigidbody() const { return physicsObject_ ? physicsObject_->rigidbody : nullptr; }

void Collider::Refresh() {
  // Outside the scene there is no built shape to mark; the fields are read when the collider
  // joins.
  if (!registered_) return;
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->Scene().MarkDirty(*this);
}

void Collider::Reflect(FieldVisitor& v) {
  Component::Reflect(v);
  v.Field("isTrigger", isTrigger_);
  v.Field("center", center_);
}

void Collider::OnEnable() {
  if (PhysicsWorld* world = PhysicsWorld::Current()) {
    world->Scene().AddCollider(*this);
  } else {
    LogWarning("Collider on '" + Name() + "' enabled with no PhysicsWorld registered; it takes no part in physics");
  }
}

void Collider::OnDisable() {
  // A collider enabled with no world was never added, so there is nothing to remove.
  if (!registered_) return;
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->Scene().RemoveCollider(*this);
}

}  // namespace engine

namespace engine {

ColliderBounds Collider::Bounds() const {
  glm::vec3 low, high;
  LocalExtent(low, high);
  const glm::mat4 toWorld = GetTransform().LocalToWorld();
  // Starts inside out, so the first corner replaces both ends.
  ColliderBounds bounds{glm::vec3(std::numeric_limits<float>::max()), glm::vec3(std::numeric_limits<float>::lowest())};
  for (int corner = 0; corner < 8; ++corner) {
    // Each bit of the corner number picks low or high on one axis: corner 5 takes high x, low y,
    // high z.
    const glm::vec3 local = center_ + glm::vec3(corner & 1 ? high.x : low.x, corner & 2 ? high.y : low.y,
                                                corner & 4 ? high.z : low.z);
    // Rotation can make any corner the outermost, so all eight are transformed. The result
    // encloses the turned local box, which can be larger than a round shape needs.
    const glm::vec3 world = glm::vec3(toWorld * glm::vec4(local, 1.0f));
    bounds.min = glm::min(bounds.min, world);
    bounds.max = glm::max(bounds.max, world);
  }
  return bounds;
}

}  // namespace engine
