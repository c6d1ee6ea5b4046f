/*
 * Replaces a location's picture by sprite path, and does nothing when the path is empty or no
 * image is set.
 */
#include "ui/hud/location_image_ui_element.h"

#include "engine/assets/field_visitor.h"

ENGINE_DEFINE_TYPE(LocationImageUiElement, engine::Component)

void LocationImageUiElement::Reflect(engine::FieldVisitor& v) {
  engine::Component::Reflect(v);
  v.Field("_locationImage", _locationImage);
}

void LocationImageUiElement::SetSprite(const std::string& spritePath) {
  if (engine::UiImage* image = _locationImage.Get(); image && !spritePath.empty()) image->SetSprite(spritePath);
}
