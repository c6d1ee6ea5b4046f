/*
 * Gives a button the common SwitchActivity interface, so an owner or a group can switch it without
 * knowing its kind.
 */
#pragma once
// Switches a button: its interactable flag, or the button component itself.
#include <cstdint>
#include <span>

#include "engine/assets/field_type.h"
#include "engine/ui/button.h"
#include "ui/components/switchable_ui_element_base.h"

class SwitchableUiButtonElement : public SwitchableUiElementBase {
  ENGINE_TYPE(SwitchableUiButtonElement)

 public:
  // One value picks one effect; unlike the types of the image and text elements, these are not bit
  // flags. The name table below repeats the numbers, so change both together.
  enum class SwitchType : int32_t { None = 0, Enabling = 1, Interactable = 2 };

  void SwitchActivity(bool isActive) override;

  SwitchType GetType() const { return _switchType; }

  void Reflect(engine::FieldVisitor& v) override;

 private:
  engine::Ref<engine::Button> _button;
  // Until another type is loaded, SwitchActivity changes nothing.
  SwitchType _switchType = SwitchType::None;
};

inline constexpr engine::EnumName kSwitchableUiButtonElementTypeNames[] = {
    {"None", 0}, {"Enabling", 1}, {"Interactable", 2}};
constexpr std::span<const engine::EnumName> EnumNames(SwitchableUiButtonElement::SwitchType) {
  return kSwitchableUiButtonElementTypeNames;
}
