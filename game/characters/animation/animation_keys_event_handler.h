#pragma once
// Sends the bus key of the first entry whose key matches the event.
#include <string>
#include <vector>

#include "characters/animation/animation_event_handler.h"

class AnimationKeysEventHandler : public AnimationEventHandler {
  ENGINE_TYPE(AnimationKeysEventHandler)

 public:
  struct EventInfo {
    std::string Key;
    std::string EventKey;  // a bus key

    void Reflect(engine::FieldVisitor& v);
  };

  void Reflect(engine::FieldVisitor& v) override;
  void OnEvent(const std::string& eventKey) override;

 private:
  std::vector<EventInfo> _infos;
};
