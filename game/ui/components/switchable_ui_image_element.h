#pragma once
// Switches an image's colour (bit 1 of the type) and sprite (bit 2).
#include <cstdint>
#include <string>

#include <glm/glm.hpp>

#include "engine/ui/ui_image.h"
#include "ui/components/switchable_ui_element_base.h"

class SwitchableUiImageElement : public SwitchableUiElementBase {
  ENGINE_TYPE(SwitchableUiImageElement)

 public:
  // Bit flags: Color | Sprite switches both.
  enum class SwitchType : int32_t { None = 0, Color = 1, Sprite = 2 };

  void SwitchActivity(bool isActive) override;
  void SetupCustomSprites(std::string enableSprite, std::string disableSprite);

  SwitchType GetType() const { return _type; }
  engine::UiImage* GetImage() const { return _image.Get(); }

  void Reflect(engine::FieldVisitor& v) override;

 private:
  engine::Ref<engine::UiImage> _image;
  SwitchType _type = SwitchType::None;
  glm::vec4 _enableColor{1.0f};
  glm::vec4 _disableColor{1.0f};
  std::string _enableSprite;  // sprite paths
  std::string _disableSprite;
};
