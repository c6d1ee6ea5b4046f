#pragma once
// Switches a label's colour (bit 1 of the type) and text (bit 2).
#include <cstdint>
#include <string>

#include <glm/glm.hpp>

#include "engine/ui/text.h"
#include "ui/components/switchable_ui_element_base.h"

class SwitchableUiTextElement : public SwitchableUiElementBase {
  ENGINE_TYPE(SwitchableUiTextElement)

 public:
  // Bit flags: Color | Text switches both.
  enum class SwitchType : int32_t { None = 0, Color = 1, Text = 2 };

  void SwitchActivity(bool isActive) override;

  SwitchType GetType() const { return _type; }
  engine::Text* GetText() const { return _text.Get(); }

  void Reflect(engine::FieldVisitor& v) override;

 private:
  engine::Ref<engine::Text> _text;
  SwitchType _type = SwitchType::None;
  glm::vec4 _enableColor{1.0f};
  glm::vec4 _disableColor{1.0f};
  std::string _enableText;
  std::string _disableText;
};
