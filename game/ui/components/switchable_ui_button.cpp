#include "ui/components/switchable_ui_button.h"

#include "engine/assets/field_visitor.h"

ENGINE_DEFINE_TYPE(SwitchableUiButton, SwitchableUiImage)

void SwitchableUiButton::Reflect(engine::FieldVisitor& v) {
  SwitchableUiImage::Reflect(v);
  v.Field("_text", _text);
  v.Field("_enabledText", _enabledText);
  v.Field("_disabledText", _disabledText);
  v.Field("_enabledColor", _enabledColor);
  v.Field("_disabledColor", _disabledColor);
}

void SwitchableUiButton::Refresh(bool isActive) {
  SwitchableUiImage::Refresh(isActive);
  if (engine::Text* text = _text.Get()) {
    text->SetText(isActive ? _enabledText : _disabledText);
    text->SetColor(isActive ? _enabledColor : _disabledColor);
  }
}
