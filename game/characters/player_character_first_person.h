#pragma once
// The player of the first-person levels: it walks towards the level's final
// point, turns towards the enemies its look controller meets, and stands still
// while it attacks one.
//  - The level it plays in is the levels manager's current one; while a level
//    is still being built (and is not current yet) it is the level above it.
#include "characters/player_character.h"
#include "engine/core/event.h"

namespace engine {
class Collider;
}  // namespace engine

class LevelBase;
class LookController;
class MovementControllerFirstPerson;

class PlayerCharacterFirstPerson : public PlayerCharacter {
  ENGINE_TYPE(PlayerCharacterFirstPerson)

 public:
  // Holds a handler that does nothing from the start, so it is never empty.
  engine::Event<> StartAttackEvent;

  PlayerCharacterFirstPerson();

  void Reflect(engine::FieldVisitor& v) override;

  void Initialize() override;

  // Stops the walk and the attack trigger, then raises StartAttackEvent.
  void Attack(CharacterBase& enemy);
  // Walks on towards the final point with the default look.
  void EndAttack();

  CharacterBase* CurrentEnemy() const { return _currentEnemy.Get(); }
  bool IsAttack() const { return _isAttack; }
  // The movement controller as the first-person kind; null when it is another kind.
  ::MovementControllerFirstPerson* MovementControllerFirstPerson();
  ::LookController* LookController() const { return _lookController.Get(); }
  // Null outside a level.
  LevelBase* Level() const;

 private:
  void WalkToFinalPoint();
  void SwitchAttackTrigger(bool isEnabled);

  engine::Ref<engine::Collider> _attackTrigger;
  engine::Ref<::LookController> _lookController;
  engine::Ref<CharacterBase> _currentEnemy;
  bool _isAttack = false;
  engine::Ref<::MovementControllerFirstPerson> _movementControllerFirstPerson;
};
