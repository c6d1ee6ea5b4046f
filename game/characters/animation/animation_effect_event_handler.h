#pragma once
// Spawns the effect of the first entry whose key matches the event.
#include <string>
#include <vector>

#include "characters/animation/animation_event_handler.h"
#include "engine/scene/ref.h"

class EffectSpawner;

class AnimationEffectEventHandler : public AnimationEventHandler {
  ENGINE_TYPE(AnimationEffectEventHandler)

 public:
  struct EventInfo {
    std::string Key;
    engine::Ref<EffectSpawner> Effect;

    void Reflect(engine::FieldVisitor& v);
  };

  void Reflect(engine::FieldVisitor& v) override;
  void OnEvent(const std::string& eventKey) override;

 private:
  std::vector<EventInfo> _eventInfos;
};
