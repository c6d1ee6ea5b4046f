/*
 * Adds the sliding pose to the spline travel that MovementTriggerBase runs, switched on at setup
 * and off at the finish.
 */
#include "world/triggers/slip_trigger.h"

#include "characters/animation/character_animation_controller.h"
#include "characters/player_character.h"
#include "engine/assets/field_visitor.h"

ENGINE_DEFINE_TYPE(SlipTrigger, MovementTriggerBase)

void SlipTrigger::Reflect(engine::FieldVisitor& v) {
  MovementTriggerBase::Reflect(v);
  v.Field("_middlePointDistance", _middlePointDistance);
}

void SlipTrigger::SetAnimation(bool isActive) {
  PlayerCharacter* player = _player.Get();
  // With no player or no animation controller the pose is simply left out.
  if (CharacterAnimationController* animation = player ? player->CharacterAnimationController() : nullptr) {
    animation->SetDownSlip(isActive);
  }
}
