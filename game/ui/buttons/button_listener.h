#pragma once
// Turns the pointer-down, pointer-up and click the interface reports on its
// object into plain events (no pointer details), for effects such as the
// press scale.
#include "engine/core/event.h"
#include "engine/scene/scene.h"
#include "engine/ui/pointer_handlers.h"

class ButtonListener : public engine::Component,
                       public engine::IPointerDownHandler,
                       public engine::IPointerUpHandler,
                       public engine::IPointerClickHandler {
  ENGINE_TYPE(ButtonListener)

 public:
  void OnPointerDown(engine::PointerEventData& data) override;
  void OnPointerUp(engine::PointerEventData& data) override;
  void OnPointerClick(engine::PointerEventData& data) override;

  engine::Event<> EventPointerDown;
  engine::Event<> EventPointerUp;
  engine::Event<> EventPointerClick;
};
