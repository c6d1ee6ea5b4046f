#pragma once
// On the animated model: the shooting animation's event tells the weapon that
// the shot may go.
#include "engine/animation/animation_event.h"
#include "engine/core/event.h"
#include "engine/scene/component.h"

class CharacterAnimationEventsHandler : public engine::Component, public engine::IAnimationEventReceiver {
  ENGINE_TYPE(CharacterAnimationEventsHandler)

 public:
  static constexpr const char* kShotAvailableFunction = "ShotAvailable";

  engine::Event<> OnShotAvailable;

  void ShotAvailable() { OnShotAvailable.Invoke(); }
  bool OnAnimationEvent(const engine::AnimationEvent& event) override;
};
