/*
 * Sends the first-person player towards the level's final point and interrupts that walk for each
 * attack. Initialize sets the walk target and the default look. Attack disposes the movement
 * controller and disables the attack trigger; EndAttack initialises and enables them again, then
 * sets the look and target anew. Nothing here ends an attack by itself, so each Attack needs a
 * later EndAttack from outside.
 */
#include "characters/player_character_first_person.h"

#include "characters/animation/look_controller.h"
#include "characters/movement/movement_controller_first_person.h"
#include "engine/assets/field_visitor.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene_object.h"
#include "levels/level_base.h"
#include "levels/levels_manager.h"

ENGINE_DEFINE_TYPE(PlayerCharacterFirstPerson, PlayerCharacter)

PlayerCharacterFirstPerson::PlayerCharacterFirstPerson() {
  StartAttackEvent.Add([] {});
}

void PlayerCharacterFirstPerson::Reflect(engine::FieldVisitor& v) {
  PlayerCharacter::Reflect(v);
  v.Field("_attackTrigger", _attackTrigger);
  v.Field("_lookController", _lookController);
}

void PlayerCharacterFirstPerson::Initialize() {
  PlayerCharacter::Initialize();
  if (!MovementControllerFirstPerson()) {
    engine::LogWarning(GetSceneObject().Name() +
                       " has no first-person movement controller; it will not walk to the final point");
  }
  WalkToFinalPoint();
  if (auto* look = LookController()) look->DefaultLookTarget();
}

void PlayerCharacterFirstPerson::Attack(CharacterBase& enemy) {
  _currentEnemy = engine::Ref<CharacterBase>(&enemy);
  _isAttack = true;
  SwitchAttackTrigger(false);
  if (MovementControllerBase* movement = MovementController()) movement->Dispose();
  // Raised last, so handlers already find IsAttack true, CurrentEnemy set and the movement
  // disposed.
  StartAttackEvent.Invoke();
}

void PlayerCharacterFirstPerson::EndAttack() {
  if (MovementControllerBase* movement = MovementController()) movement->Initialize();
  SwitchAttackTrigger(true);
  // _currentEnemy is not cleared, so CurrentEnemy can still return the last enemy; IsAttack tells
  // whether an attack is going on.
  _isAttack = false;
  if (auto* look = LookController()) look->DefaultLookTarget();
  WalkToFinalPoint();
}

::MovementControllerFirstPerson* PlayerCharacterFirstPerson::MovementControllerFirstPerson() {
  // Only a successful cast is kept; otherwise the next call tries again.
  if (!_movementControllerFirstPerson) {
    _movementControllerFirstPerson = dynamic_cast<::MovementControllerFirstPerson*>(MovementController());
  }
  return _movementControllerFirstPerson.Get();
}

LevelBase* PlayerCharacterFirstPerson::Level() const {
  if (LevelsManager* manager = LevelsManager::ExistingInstance()) {
    // A missing manager and a manager without a current level both fall through to the search
    // among the parents.
    if (LevelBase* current = manager->CurrentLevel()) return current;
  }
  return GetSceneObject().GetComponentInParent<LevelBase>();
}

void PlayerCharacterFirstPerson::WalkToFinalPoint() {
  ::MovementControllerFirstPerson* movement = MovementControllerFirstPerson();
  // Silent because Initialize has already logged the missing controller.
  if (!movement) return;
  LevelBase* level = Level();
  engine::Transform* finalPoint = level ? level->FinalPoint() : nullptr;
  if (!finalPoint) {
    engine::LogWarning(GetSceneObject().Name() + " finds no level final point to walk to");
    // The movement controller keeps whatever target it had.
    return;
  }
  movement->SetCurrentTarget(finalPoint);
}

void PlayerCharacterFirstPerson::SwitchAttackTrigger(bool isEnabled) {
  if (engine::Collider* trigger = _attackTrigger.Get()) trigger->SetEnabled(isEnabled);
}
