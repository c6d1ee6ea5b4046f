/*
 * Turns one flag into the player's state for ground slicing, switching attack, full input and the
 * sword's visual together. The player is looked up on each call, and without one nothing happens.
 */
#include "characters/stages/character_slicing_character_controller.h"

#include "characters/player_character.h"
#include "engine/assets/field_visitor.h"
#include "engine/scene/scene.h"

ENGINE_DEFINE_TYPE(CharacterSlicingCharacterController, engine::Component)

void CharacterSlicingCharacterController::Reflect(engine::FieldVisitor& v) {
  engine::Component::Reflect(v);
  v.Field("_playerCharacter", _playerCharacter);
}

PlayerCharacter* CharacterSlicingCharacterController::Player() const {
  if (auto* authored = _playerCharacter.Get()) return authored;
  return GetSceneObject().GetComponentInParent<PlayerCharacter>();
}

void CharacterSlicingCharacterController::SwitchSlicingActivity(bool isActive) {
  PlayerCharacter* player = Player();
  if (player == nullptr) return;
  // The two activities are joined bit by bit into one mask, so a single call covers both, and
  // false and true pass the same mask.
  player->SwitchCharacterAvailability(
      isActive, static_cast<CharacterActivityType>(static_cast<int32_t>(CharacterActivityType::Attack) |
                                                   static_cast<int32_t>(CharacterActivityType::FullInput)));
  player->SwitchKatanaVisualActivity(isActive);
}
