/*
 * Adds vision and auto-damage to the start and stop of a character. The base class goes first both
 * ways, and the two extra parts stop in the reverse of the order they started in.
 */
#include "characters/enemy_character.h"

#include "characters/health/auto_damage_controller.h"
#include "characters/movement/movement_controller_enemy.h"
#include "characters/vision/custom_enemy_vision.h"
#include "characters/vision/custom_enemy_vision_controller.h"
#include "engine/assets/field_visitor.h"

ENGINE_DEFINE_TYPE(EnemyCharacter, CharacterBase)

void EnemyCharacter::Reflect(engine::FieldVisitor& v) {
  CharacterBase::Reflect(v);
  v.Field("_autoDamageController", _autoDamageController);
  v.Field("_customEnemyVisionController", _customEnemyVisionController);
}

void EnemyCharacter::Initialize() {
  CharacterBase::Initialize();
  if (auto* vision = CustomEnemyVisionController()) vision->Initialize();
  // Comes after the vision, because its Initialize subscribes to the vision's event.
  if (auto* autoDamage = AutoDamageController()) autoDamage->Initialize();
}

void EnemyCharacter::Dispose() {
  CharacterBase::Dispose();
  // Goes before the vision, so that it drops its target and its subscription while the vision is
  // not yet disposed.
  if (auto* autoDamage = AutoDamageController()) autoDamage->Dispose();
  if (auto* vision = CustomEnemyVisionController()) vision->Dispose();
}

::AutoDamageController* EnemyCharacter::AutoDamageController() const { return _autoDamageController.Get(); }

::CustomEnemyVisionController* EnemyCharacter::CustomEnemyVisionController() const {
  return _customEnemyVisionController.Get();
}

::MovementControllerEnemy* EnemyCharacter::MovementControllerEnemy() {
  // The cast is kept once it succeeds; a null result is not remembered, so the next call tries
  // again.
  if (!_movementControllerEnemy) _movementControllerEnemy = dynamic_cast<::MovementControllerEnemy*>(MovementController());
  return _movementControllerEnemy.Get();
}
