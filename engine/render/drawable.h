#pragma once
// engine::Drawable: base of the components the renderer draws. Each frame the
// renderer asks every active, enabled drawable on a camera's layers for its world
// bounds; those inside the view add their draws.
#include <memory>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "engine/render/bounds.h"
#include "engine/render/instance_list.h"
#include "engine/render/material.h"
#include "engine/scene/component.h"

namespace engine {

class Frustum;
class PassBuilder;

class Drawable : public Component {
  ENGINE_TYPE(Drawable)
 public:
  const std::shared_ptr<Material>& GetMaterial() const { return material_; }
  void SetMaterial(std::shared_ptr<Material> material) { material_ = std::move(material); }

  // This renderer only, leaving the shared material as it is.
  void SetColourOverride(glm::vec4 colour) { colourOverride_ = colour; }
  void ClearColourOverride() { colourOverride_.reset(); }
  const std::optional<glm::vec4>& ColourOverride() const { return colourOverride_; }
  // The override, else the material's colour.
  glm::vec4 DrawColour() const;

  // Among transparent draws a lower order is drawn first, before depth decides.
  // The layer name travels with it for the game's bookkeeping.
  int SortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  const std::string& SortingLayerName() const { return sortingLayerName_; }
  void SetSortingLayerName(std::string name) { sortingLayerName_ = std::move(name); }

  // World space; an empty box is never culled.
  virtual Bounds WorldBounds() const = 0;
  // Adds this frame's draws for the camera the builder is working on.
  virtual void AddDraws(PassBuilder& pass) const = 0;
  // Culls against the camera's view, then adds the draws; false when out of view.
  // Drawables whose bounds and draws share work (a world matrix) override it.
  virtual bool AddDrawsIfVisible(PassBuilder& pass, const Frustum& view) const;

 private:
  std::shared_ptr<Material> material_;
  std::optional<glm::vec4> colourOverride_;
  int sortingOrder_ = 0;
  std::string sortingLayerName_ = "Default";
  InstanceList<Drawable>::Link instance_{*this};
};

}  // namespace engine
