#pragma once
// Passes every event key on to each of its handlers, in order: the way to reach
// handlers that sit on other objects than the animator's.
#include <string>
#include <vector>

#include "characters/animation/animation_event_handler.h"
#include "engine/scene/ref.h"

class CombineAnimationEventHandler : public AnimationEventHandler {
  ENGINE_TYPE(CombineAnimationEventHandler)

 public:
  void Reflect(engine::FieldVisitor& v) override;
  void OnEvent(const std::string& eventKey) override;

 private:
  std::vector<engine::Ref<AnimationEventHandler>> _eventHandlers;
};
