/*
 * Adds a haptic pulse to the base click.
 */
#include "ui/buttons/haptic_button.h"

#include "engine/assets/field_visitor.h"
#include "engine/scene/engine.h"

ENGINE_DEFINE_TYPE(HapticButton, ButtonBase)

void HapticButton::Reflect(engine::FieldVisitor& v) {
  ButtonBase::Reflect(v);
  v.Field("impactFeedbackType", impactFeedbackType);
}

void HapticButton::Click() {
  ButtonBase::Click();
  // Without a haptics service the click simply gives no pulse.
  if (auto* haptics = engine::Engine::Current().GetService<engine::Haptics>()) haptics->Impact(impactFeedbackType);
}
