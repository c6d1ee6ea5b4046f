#pragma once
// One actor of a level: the player, an enemy or a hostage. It owns the parts on
// its object (animation, movement, health, weapon, info display, collision
// relay), starts and stops them together, switches movement and attack for the
// level and the play modes, and turns health at zero into the kill
// presentation of the recorded kill type before it announces the death.
//  - The level calls Initialize after building it and Dispose when tearing
//    down a living one; a killed character disposes itself.
//  - Parts another module supplies may be missing on a figure: each step then
//    skips that part.
#include <glm/glm.hpp>

#include "characters/character_types.h"
#include "core/i_full_inititable.h"
#include "engine/core/event.h"
#include "engine/physics/collider.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

class CharacterAnimationController;
class MovementControllerBase;
class HealthComponent;
class WeaponController;
class CharacterInfoController;
class CharacterCollisionController;
class CollisionEntity;
class EffectSpawner;
class TriggerBase;

class CharacterBase : public engine::Component, public IFullInititable {
  ENGINE_TYPE(CharacterBase)

 public:
  static constexpr float kGroundRayLift = 0.2f;       // metres above the centre point
  static constexpr float kGroundRayLength = 100.0f;   // metres
  static constexpr float kGroundOffset = 0.1f;        // metres above the hit

  engine::Event<CharacterBase*> OnCharacterKilled;

  void Reflect(engine::FieldVisitor& v) override;

  virtual void StartMatch() {}
  void Initialize() override;
  void Dispose() override;

  // Movement (with FullInput also its initialise/dispose) and/or the weapon.
  void SwitchCharacterAvailability(bool isAvailable, CharacterActivityType switchActivityType);

  // Moves target onto the "Default" ground under the centre point; no ground
  // within reach leaves it where it is.
  void LocateToGround(engine::Transform& target) const;

  ::CharacterType CharacterType() const { return _characterType; }
  ::CharacterAnimationController* CharacterAnimationController() const;
  engine::Transform* CenterPoint() const;
  ::HealthComponent* HealthComponent() const;
  MovementControllerBase* MovementController() const;
  ::CharacterCollisionController* CharacterCollisionController() const;
  ::WeaponController* WeaponController() const;
  ::CharacterAttackType CharacterAttackType() const { return _characterAttackType; }
  bool IsAlive() const;

 protected:
  // The blood colour of the character's slicer; white without one.
  virtual glm::vec4 CharacterColor() const;
  virtual void KillCurrentCharacter();
  virtual void CollideWithTrigger(TriggerBase& trigger);

  ::CharacterInfoController* CharacterInfoController() const;

 private:
  void OnHealthChanged(float health);
  void OnCharacterTriggerEnter(CollisionEntity* entity, engine::Collider& other);
  void PlayKillPresentation();
  void PlaySplat();

  ::CharacterType _characterType = ::CharacterType::None;
  engine::Ref<::CharacterAnimationController> _characterAnimationController;
  engine::Ref<MovementControllerBase> _movementController;
  engine::Ref<engine::SceneObject> _centerPoint;
  engine::Ref<::HealthComponent> _healthComponent;
  engine::Ref<::WeaponController> _weaponController;
  engine::Ref<::CharacterInfoController> _characterInfoController;
  engine::Ref<::CharacterCollisionController> _characterCollisionController;
  ::CharacterAttackType _characterAttackType = ::CharacterAttackType::Default;
  engine::Ref<EffectSpawner> _splatEffect;
};
