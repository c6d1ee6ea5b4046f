#pragma once
// A control that raises OnClick when tapped while interactable.
#include "engine/core/event.h"
#include "engine/ui/selectable.h"

namespace engine {

class Button final : public Selectable, public IPointerClickHandler {
  ENGINE_TYPE(Button)
 public:
  void OnPointerClick(PointerEventData& data) override;
  // As a tap would, interactable or not being checked the same way.
  void Press();

  Event<> OnClick;
};

}  // namespace engine
