#pragma once
// A haptic button of the demonstration menu that names its pulse kind on its label.
#include "engine/ui/text.h"
#include "ui/buttons/haptic_button.h"

class DemoHapticCallButton : public HapticButton {
  ENGINE_TYPE(DemoHapticCallButton)

 public:
  void Reflect(engine::FieldVisitor& v) override;

 protected:
  void Start() override;

 private:
  engine::Ref<engine::Text> _hapticNameText;
};
