#include "engine/physics/collider.h"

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
  if (!registered_) return;
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->Scene().RemoveCollider(*this);
}

}  // namespace engine
