#pragma once
// A fired bullet: an independent object that looks ahead along its forward for
// character bodies, damages what it hits and then destroys itself, announcing
// it first (OnShouldDestroy) so an explosive charge on it can go off.
//  - Any damageable object it touches destroys it, and so does any solid body
//    it collides with or any character body its look-ahead ray meets; a trigger
//    volume stops it only when that volume's object is damageable. Bullets
//    pass through each other.
//  - With a dynamic body of its own it flies by velocity, so the physics sweeps
//    its path (continuous collision) and it cannot pass through thin bodies;
//    without one it moves its transform.
#include "characters/health/damage_info.h"
#include "characters/health/i_destroyable.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

class EffectSpawner;

class BulletBase : public engine::Component, public IDestroyable {
  ENGINE_TYPE(BulletBase)

 public:
  static constexpr const char* kTargetLayers[] = {"PlayerCharacter", "EnemyCharacter"};

  void Reflect(engine::FieldVisitor& v) override;

  float Speed() const { return _speed; }
  virtual bool CanBeDestroyed() const { return true; }
  // Damages the object if it is damageable (which always destroys the bullet),
  // else destroys the bullet only when asked to.
  virtual void TryDamage(engine::SceneObject& damagedObject, bool shouldTryDestroy);

  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnTriggerEnter(engine::Collider& other) override;

 protected:
  void Update() override;
  // Flies this far along the unit direction this frame.
  void Move(glm::vec3 direction, float distance);

  float _speed = 0.0f;
  DamageInfo _damageInfo;
  float _raycastDistance = 0.0f;
  bool _canDamageByTrigger = true;
  engine::Ref<EffectSpawner> _destroyEffect;
};
