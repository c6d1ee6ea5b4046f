#pragma once
// A two-state button whose label also changes: text and colour per look. On a
// label with a LocalizedText the two texts are localization keys.
#include <string>

#include <glm/glm.hpp>

#include "engine/ui/text.h"
#include "ui/components/switchable_ui_image.h"

class SwitchableUiButton : public SwitchableUiImage {
  ENGINE_TYPE(SwitchableUiButton)

 public:
  using SwitchableUiImage::Refresh;
  void Refresh(bool isActive) override;

  void Reflect(engine::FieldVisitor& v) override;

 private:
  engine::Ref<engine::Text> _text;
  std::string _enabledText;
  std::string _disabledText;
  glm::vec4 _enabledColor{1.0f};
  glm::vec4 _disabledColor{1.0f};
};
