#include "engine/render/drawable.h"

namespace engine {

ENGINE_DEFINE_ABSTRACT_TYPE(Drawable, Component)

glm::vec4 Drawable::DrawColour() const {
  if (colourOverride_) return *colourOverride_;
  return material_ ? material_->Colour() : glm::vec4(1.0f);
}

}  // namespace engine
