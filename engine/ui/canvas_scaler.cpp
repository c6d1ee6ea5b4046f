/*
 * Works out how many window pixels one canvas pixel takes, from a fixed factor or from the
 * window's size.
 */
#include "engine/ui/canvas_scaler.h"

#include <cmath>

#include "engine/assets/field_visitor.h"

namespace engine {

ENGINE_DEFINE_TYPE(CanvasScaler, Component)

float CanvasScaler::ScaleFor(glm::vec2 windowSize) const {
  if (mode_ == CanvasScaleMode::ConstantPixelSize) return scaleFactor_ > 0.0f ? scaleFactor_ : 1.0f;
  // The logarithms below need positive ratios, so a minimised window or an unset reference falls
  // back to 1.
  if (reference_.x <= 0.0f || reference_.y <= 0.0f || windowSize.x <= 0.0f || windowSize.y <= 0.0f) return 1.0f;
  // Blending in log space keeps a 2x wider and 2x shorter window at factor 1 for match 0.5.
  const float byWidth = std::log2(windowSize.x / reference_.x);
  const float byHeight = std::log2(windowSize.y / reference_.y);
  const float match = glm::clamp(match_, 0.0f, 1.0f);
  // For a 1440x1280 window on a 720x1280 reference, byWidth is 1 and byHeight 0; match 0.5 gives
  // 2^0.5, about 1.41.
  return std::exp2(byWidth + (byHeight - byWidth) * match);
}

void CanvasScaler::Reflect(FieldVisitor& v) {
  Component::Reflect(v);
  v.Field("_uiScaleMode", mode_);
  v.Field("_referenceResolution", reference_);
  v.Field("_matchWidthOrHeight", match_);
  v.Field("_scaleFactor", scaleFactor_);
}

}  // namespace engine
