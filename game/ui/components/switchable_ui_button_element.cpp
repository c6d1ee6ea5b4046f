/*
 * Applies an on or off state to a button in the way the serialized switch type picks; a missing
 * button is skipped.
 */
#include "ui/components/switchable_ui_button_element.h"

#include "engine/assets/field_visitor.h"

ENGINE_DEFINE_TYPE(SwitchableUiButtonElement, SwitchableUiElementBase)

void SwitchableUiButtonElement::Reflect(engine::FieldVisitor& v) {
  SwitchableUiElementBase::Reflect(v);
  v.Field("_button", _button);
  v.Field("_switchType", _switchType);
}

void SwitchableUiButtonElement::SwitchActivity(bool isActive) {
  engine::Button* button = _button.Get();
  if (button == nullptr) return;
  switch (_switchType) {
    case SwitchType::Interactable: button->SetInteractable(isActive); break;
    case SwitchType::Enabling: button->SetEnabled(isActive); break;
    // With this type the button stays as it is, whatever the state.
    case SwitchType::None: break;
  }
}
