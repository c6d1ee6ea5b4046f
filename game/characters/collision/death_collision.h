#pragma once
// A kill zone: whatever damageable thing enters or hits it dies as a ragdoll.
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/scene/component.h"

class DeathCollision : public engine::Component {
  ENGINE_TYPE(DeathCollision)

 public:
  void OnTriggerEnter(engine::Collider& other) override;
  void OnCollisionEnter(const engine::Collision& collision) override;

 private:
  void Kill(engine::SceneObject& other);
};
