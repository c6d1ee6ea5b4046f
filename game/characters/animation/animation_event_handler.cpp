#include "characters/animation/animation_event_handler.h"

ENGINE_DEFINE_TYPE(AnimationEventHandler, engine::Component)

bool AnimationEventHandler::OnAnimationEvent(const engine::AnimationEvent& event) {
  // False tells the caller that an event with another function name was not handled here.
  if (event.functionName != kEventFunction) return false;
  OnEvent(event.stringParameter);
  return true;
}
