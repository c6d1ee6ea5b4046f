#pragma once
// Switches every element of its list, in order.
#include <vector>

#include "ui/components/switchable_ui_element_base.h"

class SwitchableUiGroupElement : public SwitchableUiElementBase {
  ENGINE_TYPE(SwitchableUiGroupElement)

 public:
  void SwitchActivity(bool isActive) override;

  void Reflect(engine::FieldVisitor& v) override;

 private:
  std::vector<engine::Ref<SwitchableUiElementBase>> _switchableUiElements;
};
