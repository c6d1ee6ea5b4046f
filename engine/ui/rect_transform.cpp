/*
 * Works out a rectangle from its parent, anchors, pivot, position and size, and converts points
 * between canvas, window and world space. The setters change only the inputs; the stored rectangle
 * and matrices stay as the last layout left them. World positions therefore add the anchored
 * movement made since that layout.
 */
#include "engine/ui/rect_transform.h"

#include <algorithm>

#include "engine/assets/field_visitor.h"
#include "engine/ui/canvas.h"

namespace engine {

ENGINE_DEFINE_TYPE(RectTransform, Component)

UiRect RectTransform::Compute(const UiRect& parent, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot,
                              glm::vec2 anchoredPosition, glm::vec2 sizeDelta) {
  // On one axis, with a parent from 0 to 200, both anchors 0.5, pivot 0.5, position 10 and size
  // delta 100, the anchors meet at 100, the pivot lands at 110 and the rectangle spans 60 to 160.
  const glm::vec2 lo = parent.min + parent.Size() * anchorMin;
  const glm::vec2 hi = parent.min + parent.Size() * anchorMax;
  const glm::vec2 size = hi - lo + sizeDelta;
  const glm::vec2 pivotPoint = lo + (hi - lo) * pivot + anchoredPosition;
  const glm::vec2 min = pivotPoint - size * pivot;
  return {min, min + size};
}

void RectTransform::SetOffsetMin(glm::vec2 v) {
  // Read first, since it depends on both fields changed below; this is what keeps the bottom right
  // corner in place.
  const glm::vec2 offsetMax = OffsetMax();
  sizeDelta_ = offsetMax - v;
  anchoredPosition_ = v + sizeDelta_ * pivot_;
}

void RectTransform::SetOffsetMax(glm::vec2 v) {
  const glm::vec2 offsetMin = OffsetMin();
  sizeDelta_ = v - offsetMin;
  anchoredPosition_ = offsetMin + sizeDelta_ * pivot_;
}

void RectTransform::Stretch() {
  anchorMin_ = glm::vec2(0.0f);
  anchorMax_ = glm::vec2(1.0f);
  anchoredPosition_ = glm::vec2(0.0f);
  sizeDelta_ = glm::vec2(0.0f);
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
  // With anchors 0 to 1 in a parent 800 wide, a size of 300 stores -500.
  sizeDelta_[axis] = size - parentRect_.Size()[axis] * (anchorMax_[axis] - anchorMin_[axis]);
}

glm::vec2 RectTransform::ToWindowPoint(glm::vec2 p) const { return glm::vec2(toWindow_ * glm::vec3(p, 1.0f)); }

glm::vec2 RectTransform::WindowToLocal(glm::vec2 p) const {
  return glm::vec2(glm::inverse(toWindow_) * glm::vec3(p, 1.0f));
}

UiRect RectTransform::WindowBounds() const {
  const glm::vec2 corners[4] = {ToWindowPoint(rect_.min), ToWindowPoint({rect_.max.x, rect_.min.y}),
                                ToWindowPoint(rect_.max), ToWindowPoint({rect_.min.x, rect_.max.y})};
  UiRect bounds{corners[0], corners[0]};
  for (const glm::vec2& c : corners) bounds = {glm::min(bounds.min, c), glm::max(bounds.max, c)};
  return bounds;
}

bool RectTransform::ContainsWindowPoint(glm::vec2 p) const { return rect_.Contains(WindowToLocal(p)); }

glm::vec2 RectTransform::SurfacePivot() const {
  const glm::vec2 laidOutPivot = ToWindowPoint(rect_.min + rect_.Size() * pivot_);
  // The movement is a displacement in the parent's space, so only the matrix's linear part
  // applies, without its translation.
  return laidOutPivot + glm::mat2(parentToWindow_) * (anchoredPosition_ - laidOutPosition_);
}

glm::vec3 RectTransform::WorldPosition() const {
  const Canvas* canvas = canvas_.Get();
  if (!laidOut_ || !canvas) return GetTransform().Position();
  return canvas->SurfaceToWorld(SurfacePivot());
}

void RectTransform::SetWorldPosition(glm::vec3 world) {
  const Canvas* canvas = canvas_.Get();
  if (!laidOut_ || !canvas) {
    GetTransform().SetPosition(world);
    return;
  }
  const glm::vec2 target = canvas->WorldToSurface(world);
  // Counts moves already made since the layout, so a second call in the same frame corrects from
  // there instead of adding the whole distance again.
  const glm::vec2 now = SurfacePivot();
  const glm::mat2 linear(parentToWindow_);
  if (glm::determinant(linear) == 0.0f) return;  // scaled to nothing: no position shows
  anchoredPosition_ += glm::inverse(linear) * (target - now);
}

void RectTransform::Reflect(FieldVisitor& v) {
  Component::Reflect(v);
  v.Field("_anchorMin", anchorMin_);
  v.Field("_anchorMax", anchorMax_);
  v.Field("_pivot", pivot_);
  v.Field("_anchoredPosition", anchoredPosition_);
  v.Field("_sizeDelta", sizeDelta_);
}

}  // namespace engine
