#pragma once
// The enemy's target follow: when its sight cone sees the player it walks at
// the player (stopping _minDistanceToPlayer short); when it loses the player it
// looks around and walks back to the target it had before. The player's death
// also ends the follow.
#include "core/i_full_inititable.h"
#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

class CharacterBase;
class EnemyCharacter;
class MovementControllerEnemy;
class CustomEnemyVision;

class AutoDamageController : public engine::Component, public IFullInititable {
  ENGINE_TYPE(AutoDamageController)

 public:
  static constexpr float kDefaultFovAngle = 90.0f;  // degrees

  // Target found (true) or lost (false).
  engine::Event<bool> OnSwitchTargeting;

  void Reflect(engine::FieldVisitor& v) override;

  void Initialize() override;
  void Dispose() override;

  // Walks the enemy at the character, remembering the target it had.
  void StartTargeting(CharacterBase& character);
  // Back to the remembered target; nothing without a target.
  void StopTargeting();

  float FovAngle() const { return _fovAngle; }                  // degrees
  float DistanceToAttack() const { return _distanceToAttack; }  // metres
  bool IsFoundTarget() const { return _isFoundTarget; }
  CharacterBase* TargetCharacter() const;

 protected:
  // Clamps out-of-range authored distances and angle, with one warning.
  void Awake() override;

 private:
  void UnsubscribeVision();
  void OnSwitchPlayerVision(bool isVisible);
  void OnTargetKilled(CharacterBase* character);
  void LookAround();
  MovementControllerEnemy* Movement() const;
  CustomEnemyVision* Vision() const;

  engine::Ref<EnemyCharacter> _character;
  float _distanceToAttack = 0.0f;
  float _fovAngle = kDefaultFovAngle;
  float _minDistanceToPlayer = 0.0f;
  bool _isFoundTarget = false;
  engine::Ref<engine::SceneObject> _lastMovingTarget;
  engine::Ref<CharacterBase> _targetCharacter;
  engine::Ref<CustomEnemyVision> _subscribedVision;
};
