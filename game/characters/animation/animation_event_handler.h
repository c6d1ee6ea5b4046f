#pragma once
// Animation events call OnEvent by name with a key (the event's string
// parameter); the subclasses map keys to effects, bus keys or other handlers.
#include <string>

#include "engine/animation/animation_event.h"
#include "engine/scene/component.h"

class AnimationEventHandler : public engine::Component, public engine::IAnimationEventReceiver {
  ENGINE_TYPE(AnimationEventHandler)

 public:
  static constexpr const char* kEventFunction = "OnEvent";

  virtual void OnEvent(const std::string& /*eventKey*/) {}
  bool OnAnimationEvent(const engine::AnimationEvent& event) override;
};
