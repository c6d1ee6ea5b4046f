#pragma once
// A location's picture at either end of the location progress row.
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/ui_image.h"

class LocationImageUiElement : public engine::Component {
  ENGINE_TYPE(LocationImageUiElement)

 public:
  // An empty path keeps the authored picture.
  void SetSprite(const std::string& spritePath);

  void Reflect(engine::FieldVisitor& v) override;

 private:
  engine::Ref<engine::UiImage> _locationImage;
};
