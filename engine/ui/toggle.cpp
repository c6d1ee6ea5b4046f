/*
 * Holds an on/off state, flipped by clicks, and enables or disables an optional check graphic to
 * match.
 */
#include "engine/ui/toggle.h"

#include "engine/assets/field_visitor.h"

namespace engine {

ENGINE_DEFINE_TYPE(Toggle, Selectable)

void Toggle::SetIsOn(bool on) {
  // Setting the current value again raises no event.
  if (on == isOn_) return;
  SetIsOnWithoutNotify(on);
  // Listeners run after the state and graphic are updated.
  OnValueChanged.Invoke(isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn_ = on;
  ShowCheck();
}

void Toggle::ShowCheck() {
  if (Graphic* graphic = graphic_.Get()) graphic->SetEnabled(isOn_);
}

void Toggle::OnPointerClick(PointerEventData&) {
  if (IsActiveAndEnabled() && IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::Reflect(FieldVisitor& v) {
  Selectable::Reflect(v);
  v.Field("_isOn", isOn_);
  v.Field("_graphic", graphic_);
}

}  // namespace engine
