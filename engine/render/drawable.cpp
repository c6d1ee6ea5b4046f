/*
 * Supplies the colour choice and the default culling step, which tests world bounds before asking
 * the subclass for draws.
 */
#include "engine/render/drawable.h"

#include "engine/render/frustum.h"

namespace engine {

ENGINE_DEFINE_ABSTRACT_TYPE(Drawable, Component)

glm::vec4 Drawable::DrawColour() const {
  if (colourOverride_) return *colourOverride_;
  // Without a material the colour is opaque white.
  return material_ ? material_->Colour() : glm::vec4(1.0f);
}

bool Drawable::AddDrawsIfVisible(PassBuilder& pass, const Frustum& view) const {
  if (!view.Intersects(WorldBounds())) return false;
  AddDraws(pass);
  return true;
}

}  // namespace engine
