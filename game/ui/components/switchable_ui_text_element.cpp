/*
 * Applies an on or off state to a label's colour, its text or both, as the serialized flags say; a
 * missing label is skipped.
 */
#include "ui/components/switchable_ui_text_element.h"

#include "engine/assets/field_visitor.h"

ENGINE_DEFINE_TYPE(SwitchableUiTextElement, SwitchableUiElementBase)

void SwitchableUiTextElement::Reflect(engine::FieldVisitor& v) {
  SwitchableUiElementBase::Reflect(v);
  v.Field("_text", _text);
  v.Field("_type", _type);
  v.Field("_enableColor", _enableColor);
  v.Field("_disableColor", _disableColor);
  v.Field("_enableText", _enableText);
  v.Field("_disableText", _disableText);
}

void SwitchableUiTextElement::SwitchActivity(bool isActive) {
  engine::Text* text = _text.Get();
  if (text == nullptr) return;
  const auto bits = static_cast<int32_t>(_type);
  if (bits & static_cast<int32_t>(SwitchType::Color)) text->SetColor(isActive ? _enableColor : _disableColor);
  // Sets the string directly, without the LocalizedText check that SwitchableUiButton makes.
  if (bits & static_cast<int32_t>(SwitchType::Text)) text->SetText(isActive ? _enableText : _disableText);
}
