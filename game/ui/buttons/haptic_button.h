#pragma once
// A button that asks the haptics service for a pulse on each click; the
// service's own switch decides whether it is felt.
#include "engine/platform/haptics.h"
#include "ui/buttons/button_base.h"

class HapticButton : public ButtonBase {
  ENGINE_TYPE(HapticButton)

 public:
  engine::HapticKind ImpactFeedbackType() const { return impactFeedbackType; }

  void Click() override;

  void Reflect(engine::FieldVisitor& v) override;

 private:
  engine::HapticKind impactFeedbackType = engine::HapticKind::Medium;
};
