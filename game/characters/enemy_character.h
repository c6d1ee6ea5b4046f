#pragma once
// An enemy: a character that also sees (its vision cone) and follows what it
// sees (its auto-damage controller).
#include "characters/character_base.h"

class AutoDamageController;
class CustomEnemyVisionController;
class MovementControllerEnemy;

class EnemyCharacter : public CharacterBase {
  ENGINE_TYPE(EnemyCharacter)

 public:
  void Reflect(engine::FieldVisitor& v) override;

  void Initialize() override;
  void Dispose() override;

  ::AutoDamageController* AutoDamageController() const;
  ::CustomEnemyVisionController* CustomEnemyVisionController() const;
  // The movement controller as the enemy kind; null when it is another kind.
  ::MovementControllerEnemy* MovementControllerEnemy();

 private:
  engine::Ref<::AutoDamageController> _autoDamageController;
  engine::Ref<::CustomEnemyVisionController> _customEnemyVisionController;
  engine::Ref<::MovementControllerEnemy> _movementControllerEnemy;
};
