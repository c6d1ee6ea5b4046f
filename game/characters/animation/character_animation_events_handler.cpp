/*
 * Filters animation events by function name and raises OnShotAvailable for the one name it knows.
 */
#include "characters/animation/character_animation_events_handler.h"

ENGINE_DEFINE_TYPE(CharacterAnimationEventsHandler, engine::Component)

bool CharacterAnimationEventsHandler::OnAnimationEvent(const engine::AnimationEvent& event) {
  if (event.functionName != kShotAvailableFunction) return false;
  ShotAvailable();
  return true;
}
