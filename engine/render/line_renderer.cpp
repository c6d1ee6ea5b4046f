/*
 * Turns the point list into a strip for the pass builder and computes the box around it. Both go
 * through WorldPoint, so they agree on the space the points are in.
 */
#include "engine/render/line_renderer.h"

#include <algorithm>

#include "engine/assets/field_visitor.h"
#include "engine/render/pass_builder.h"
#include "engine/scene/transform.h"

namespace engine {

ENGINE_DEFINE_TYPE(LineRenderer, Drawable)

glm::vec3 LineRenderer::WorldPoint(size_t index) const {
  return useWorldSpace_ ? points_[index] : GetTransform().TransformPoint(points_[index]);
}

Bounds LineRenderer::WorldBounds() const {
  Bounds bounds;
  // Pads by half the wider end on every axis, whichever way the ribbon turns: widths 0.1 and 0.3
  // give 0.15.
  const float half = std::max(startWidth_, endWidth_) * 0.5f;
  for (size_t i = 0; i < points_.size(); ++i) {
    bounds.Add(WorldPoint(i) - half);
    bounds.Add(WorldPoint(i) + half);
  }
  return bounds;
}

void LineRenderer::AddDraws(PassBuilder& pass) const {
  std::vector<PassBuilder::StripPoint>& strip = pass.ScratchStrip();
  // The scratch vector belongs to the pass and may still hold another strip.
  strip.clear();
  for (size_t i = 0; i < points_.size(); ++i) {
    // Runs by index, not distance: five points give 0, 0.25, 0.5, 0.75, 1. A single point takes
    // the start values, avoiding a division by zero.
    const float t = points_.size() > 1 ? static_cast<float>(i) / static_cast<float>(points_.size() - 1) : 0.0f;
    strip.push_back({WorldPoint(i), startWidth_ + (endWidth_ - startWidth_) * t, glm::mix(startColour_, endColour_, t)});
  }
  pass.AddStrip(*this, strip);
}

void LineRenderer::Reflect(FieldVisitor& v) {
  Drawable::Reflect(v);
  v.Field("points", points_);
  v.Field("useWorldSpace", useWorldSpace_);
  v.Field("startWidth", startWidth_);
  v.Field("endWidth", endWidth_);
  v.Field("startColour", startColour_);
  v.Field("endColour", endColour_);
}

}  // namespace engine
