#pragma once
#include "core/events/i_event_handler.h"
#include "engine/scene/scene.h"

// Convenience base for authored receivers that live on a scene object.
class EventHandlerBase : public engine::Component, public IEventHandler {
  ENGINE_TYPE(EventHandlerBase)
 public:
  void OnEvent(const std::string& eventKey, const std::vector<std::any>& pars) override = 0;
};
