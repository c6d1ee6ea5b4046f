/*
 * Forwards one state to a list of switchable elements, which may themselves be groups.
 */
#include "ui/components/switchable_ui_group_element.h"

#include "engine/assets/field_visitor.h"

ENGINE_DEFINE_TYPE(SwitchableUiGroupElement, SwitchableUiElementBase)

void SwitchableUiGroupElement::Reflect(engine::FieldVisitor& v) {
  SwitchableUiElementBase::Reflect(v);
  v.Field("_switchableUiElements", _switchableUiElements);
}

void SwitchableUiGroupElement::SwitchActivity(bool isActive) {
  for (const engine::Ref<SwitchableUiElementBase>& element : _switchableUiElements) {
    // Empty references are skipped. A group must not contain itself, even through another group,
    // or this call would not end.
    if (SwitchableUiElementBase* target = element.Get()) target->SwitchActivity(isActive);
  }
}
