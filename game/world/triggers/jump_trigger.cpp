/*
 * Adds the jump pose and the landing effect to the spline travel that MovementTriggerBase runs.
 */
#include "world/triggers/jump_trigger.h"

#include "characters/animation/character_animation_controller.h"
#include "characters/player_character.h"

ENGINE_DEFINE_TYPE(JumpTrigger, MovementTriggerBase)

void JumpTrigger::FinishMove() {
  // The base gives control back and ends the jump pose first, so the landing comes after both.
  MovementTriggerBase::FinishMove();
  if (PlayerCharacter* player = _player.Get()) player->PlayJumpLanding();
}

void JumpTrigger::SetAnimation(bool isActive) {
  PlayerCharacter* player = _player.Get();
  if (CharacterAnimationController* animation = player ? player->CharacterAnimationController() : nullptr) {
    animation->SetJump(isActive);
  }
}
