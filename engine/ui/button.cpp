/*
 * Routes pointer clicks through Press, which invokes OnClick only while active, enabled and
 * interactable.
 */
#include "engine/ui/button.h"

namespace engine {

ENGINE_DEFINE_TYPE(Button, Selectable)

void Button::OnPointerClick(PointerEventData&) { Press(); }

void Button::Press() {
  if (IsActiveAndEnabled() && IsInteractable()) OnClick.Invoke();
}

}  // namespace engine
