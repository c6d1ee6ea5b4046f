#include "engine/render/trail_renderer.h"

#include "engine/assets/field_visitor.h"
#include "engine/render/pass_builder.h"
#include "engine/scene/scene.h"

namespace engine {

ENGINE_DEFINE_TYPE(TrailRenderer, Drawable)

void TrailRenderer::LateUpdate() {
  now_ = CurrentTime().TimeSinceStart();
  while (!points_.empty() && now_ - points_.front().born > time_) points_.pop_front();
  const glm::vec3 position = GetTransform().Position();
  // Measured from where the last point was dropped, not from the head that
  // follows the object: a slow object would otherwise never drop another.
  if (points_.empty() || glm::distance(lastDropped_, position) >= minVertexDistance_) {
    points_.push_back({position, now_});
    lastDropped_ = position;
  } else {
    // The head follows the object even between dropped points.
    points_.back().position = position;
  }
}

Bounds TrailRenderer::WorldBounds() const {
  Bounds bounds;
  for (const Point& p : points_) {
    bounds.Add(p.position - width_ * 0.5f);
    bounds.Add(p.position + width_ * 0.5f);
  }
  return bounds;
}

void TrailRenderer::AddDraws(PassBuilder& pass) const {
  std::vector<PassBuilder::StripPoint>& strip = pass.ScratchStrip();
  strip.clear();
  for (const Point& p : points_) {
    const float life = time_ > 0.0f ? 1.0f - static_cast<float>((now_ - p.born) / time_) : 1.0f;
    const float fade = glm::clamp(life, 0.0f, 1.0f);
    strip.push_back({p.position, width_ * fade, glm::vec4(1.0f, 1.0f, 1.0f, fade)});
  }
  pass.AddStrip(*this, strip);
}

void TrailRenderer::Reflect(FieldVisitor& v) {
  Drawable::Reflect(v);
  v.Field("time", time_);
  v.Field("width", width_);
  v.Field("minVertexDistance", minVertexDistance_);
  v.Field("material", materialAsset_);
  if (materialAsset_) SetMaterial(materialAsset_->GetMaterial());
}

}  // namespace engine
