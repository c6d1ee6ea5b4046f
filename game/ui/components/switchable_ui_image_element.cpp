/*
 * Applies an on or off state to an image's colour, its sprite or both, as the serialized flags
 * say.
 */
#include "ui/components/switchable_ui_image_element.h"

#include <utility>

#include "engine/assets/field_visitor.h"

ENGINE_DEFINE_TYPE(SwitchableUiImageElement, SwitchableUiElementBase)

void SwitchableUiImageElement::Reflect(engine::FieldVisitor& v) {
  SwitchableUiElementBase::Reflect(v);
  v.Field("_image", _image);
  v.Field("_type", _type);
  v.Field("_enableColor", _enableColor);
  v.Field("_disableColor", _disableColor);
  v.Field("_enableSprite", _enableSprite);
  v.Field("_disableSprite", _disableSprite);
}

void SwitchableUiImageElement::SetupCustomSprites(std::string enableSprite, std::string disableSprite) {
  // Only the paths are stored: the image takes them at the next SwitchActivity, and only if the
  // Sprite bit is set.
  _enableSprite = std::move(enableSprite);
  _disableSprite = std::move(disableSprite);
}

void SwitchableUiImageElement::SwitchActivity(bool isActive) {
  engine::UiImage* image = _image.Get();
  if (image == nullptr) return;
  const auto bits = static_cast<int32_t>(_type);
  // Each bit is tested by itself, so a type of 3 sets colour and sprite, and 0 sets neither.
  if (bits & static_cast<int32_t>(SwitchType::Color)) image->SetColor(isActive ? _enableColor : _disableColor);
  if (bits & static_cast<int32_t>(SwitchType::Sprite)) image->SetSprite(isActive ? _enableSprite : _disableSprite);
}
