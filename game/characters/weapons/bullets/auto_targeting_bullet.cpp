/*
 * Moves a bullet towards its target's current position each frame, after the base hit test and
 * only if that has not ended the bullet.
 */
#include "characters/weapons/bullets/auto_targeting_bullet.h"

#include "engine/scene/scene.h"

ENGINE_DEFINE_TYPE(AutoTargetingBullet, BulletBase)

engine::Transform* AutoTargetingBullet::Target() const {
  engine::SceneObject* target = _target.Get();
  return target ? &target->GetTransform() : nullptr;
}

void AutoTargetingBullet::SetTarget(engine::Transform* target) {
  _target = target ? &target->GetSceneObject() : nullptr;
}

void AutoTargetingBullet::Update() {
  BulletBase::Update();
  if (GetSceneObject().IsDestroyRequested()) return;
  const engine::Transform* target = Target();
  const glm::vec3 toTarget = target ? target->Position() - GetTransform().Position() : glm::vec3(0.0f);
  // Standing on the target's point leaves no direction to fly in.
  const glm::vec3 direction = glm::length(toTarget) > 1e-5f ? glm::normalize(toTarget) : glm::vec3(0.0f);
  // Called even with a zero direction, because that sets a dynamic body's velocity to zero;
  // skipping the call would let it coast on.
  Move(direction, _speed * engine::Engine::Current().GetTime().DeltaTime());
}
