/*
 * Extends the haptic button's start so that its label shows the name of the configured pulse kind.
 */
#include "ui/buttons/demo_haptic_call_button.h"

#include <string>

#include "engine/assets/field_visitor.h"

ENGINE_DEFINE_TYPE(DemoHapticCallButton, HapticButton)

void DemoHapticCallButton::Reflect(engine::FieldVisitor& v) {
  HapticButton::Reflect(v);
  v.Field("_hapticNameText", _hapticNameText);
}

void DemoHapticCallButton::Start() {
  // The base step wires the click.
  HapticButton::Start();
  if (engine::Text* label = _hapticNameText.Get()) label->SetText(std::string(engine::HapticKindName(ImpactFeedbackType())));
}
