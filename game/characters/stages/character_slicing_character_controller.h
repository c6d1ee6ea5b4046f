#pragma once
// The player's side of ground slicing: while the enemy is cut by swipes the
// player neither attacks nor steers, and its sword is hidden.
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

class PlayerCharacter;

class CharacterSlicingCharacterController : public engine::Component {
  ENGINE_TYPE(CharacterSlicingCharacterController)

 public:
  void Reflect(engine::FieldVisitor& v) override;

  void SwitchSlicingActivity(bool isActive);

 private:
  // The authored player, else the one on this object.
  PlayerCharacter* Player() const;

  engine::Ref<PlayerCharacter> _playerCharacter;
};
