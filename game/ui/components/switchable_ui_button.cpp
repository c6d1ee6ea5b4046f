/*
 * Adds a label to the two-look button. The base class reaches this Refresh(bool) through its
 * virtual call, on Show and after a click, so sprite and label follow the same state.
 */
#include "ui/components/switchable_ui_button.h"

#include "engine/assets/field_visitor.h"
#include "engine/scene/scene.h"
#include "localization/localized_text.h"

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
  // The base may return early for want of a button or an image; the label below is updated all the
  // same.
  SwitchableUiImage::Refresh(isActive);
  if (engine::Text* text = _text.Get()) {
    const std::string& shown = isActive ? _enabledText : _disabledText;
    // A translated label takes the texts as its keys.
    if (auto* localized = text->GetSceneObject().GetComponent<LocalizedText>()) {
      localized->SetLocalizationKey(shown);
    } else {
      text->SetText(shown);
    }
    text->SetColor(isActive ? _enabledColor : _disabledColor);
  }
}
