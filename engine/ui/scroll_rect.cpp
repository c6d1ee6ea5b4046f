/*
 * Scrolls a content rectangle within a viewport by changing its anchored position. A drag records
 * where pointer and content started, places the content from those on each move and measures a
 * velocity; after release, LateUpdate springs, clamps or glides it. Both paths ask Overshoot how
 * far a position lies out of bounds and end in MoveContent, which raises the change event.
 */
#include "engine/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/field_visitor.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"

namespace engine {

ENGINE_DEFINE_TYPE(ScrollRect, Component)

namespace {

double RealNow() {
  Engine* engine = Engine::TryCurrent();
  return engine ? engine->GetTime().RealtimeSinceStartup() : 0.0;
}

// Resistance grows with the overshoot, which never quite reaches a viewport's length.
float RubberBand(float overshoot, float viewSize) {
  if (viewSize <= 0.0f) return 0.0f;
  // For a view of 400 and an overshoot of 100 this gives about 48. The curve works on the
  // magnitude, so the sign is put back at the end.
  return (1.0f - 1.0f / (std::abs(overshoot) * 0.55f / viewSize + 1.0f)) * viewSize * (overshoot < 0.0f ? -1.0f : 1.0f);
}

}  // namespace

RectTransform* ScrollRect::Viewport() const {
  if (RectTransform* viewport = viewport_.Get()) return viewport;
  return GetSceneObject().GetComponent<RectTransform>();
}

glm::vec2 ScrollRect::Overshoot(glm::vec2 anchoredPosition) const {
  const RectTransform* content = content_.Get();
  const RectTransform* viewport = Viewport();
  if (!content || !viewport) return glm::vec2(0.0f);
  // MovedRect already includes the current anchored position, so only the step to the candidate is
  // added.
  const glm::vec2 moved = anchoredPosition - content->AnchoredPosition();
  const UiRect c = content->MovedRect(), view = viewport->Rect();
  const UiRect at{c.min + moved, c.max + moved};
  glm::vec2 out(0.0f);
  for (int axis = 0; axis < 2; ++axis) {
    if (!Allows(axis)) continue;
    // Content shorter than the view rests against the lead edge.
    if (at.min[axis] > view.min[axis] || at.Size()[axis] <= view.Size()[axis]) {
      out[axis] = at.min[axis] - view.min[axis];
    } else if (at.max[axis] < view.max[axis]) {
      // The sign is such that subtracting the result puts the edge back: content from -700 to 300
      // in a view from 0 to 400 gives -100, so it moves by +100.
      out[axis] = at.max[axis] - view.max[axis];
    }
  }
  return out;
}

void ScrollRect::MoveContent(glm::vec2 position) {
  RectTransform* content = content_.Get();
  if (!content) return;
  // A locked axis keeps its place whatever the caller computed. If nothing is left to change, the
  // event is not raised.
  if (!horizontal_) position.x = content->AnchoredPosition().x;
  if (!vertical_) position.y = content->AnchoredPosition().y;
  if (position == content->AnchoredPosition()) return;
  content->SetAnchoredPosition(position);
  OnValueChanged.Invoke(NormalizedPosition());
}

glm::vec2 ScrollRect::NormalizedPosition() const {
  const RectTransform* content = content_.Get();
  const RectTransform* viewport = Viewport();
  if (!content || !viewport) return glm::vec2(0.0f);
  const UiRect c = content->MovedRect(), view = viewport->Rect();
  glm::vec2 result(0.0f);
  for (int axis = 0; axis < 2; ++axis) {
    const float range = c.Size()[axis] - view.Size()[axis];
    // Content 1000 long starting at -150 in a view from 0 to 400 gives 150 / 600 = 0.25; content
    // that fits stays at 0.
    if (range > 0.0f) result[axis] = (view.min[axis] - c.min[axis]) / range;
  }
  return result;
}

void ScrollRect::SetNormalizedPosition(glm::vec2 position) {
  RectTransform* content = content_.Get();
  const RectTransform* viewport = Viewport();
  if (!content || !viewport) return;
  const UiRect c = content->MovedRect(), view = viewport->Rect();
  glm::vec2 anchored = content->AnchoredPosition();
  for (int axis = 0; axis < 2; ++axis) {
    // A zero range makes content that fits rest at the lead edge for any position.
    const float range = std::max(c.Size()[axis] - view.Size()[axis], 0.0f);
    const float wantedMin = view.min[axis] - position[axis] * range;
    anchored[axis] += wantedMin - c.min[axis];
  }
  MoveContent(anchored);
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
  const RectTransform* viewport = Viewport();
  if (!content_ || !viewport) return;
  dragging_ = true;
  velocity_ = glm::vec2(0.0f);
  pointerStart_ = viewport->WindowToLocal(data.position);
  contentStart_ = content_->AnchoredPosition();
  lastDragPosition_ = contentStart_;
  lastDragTime_ = RealNow();
}

void ScrollRect::OnDrag(PointerEventData& data) {
  const RectTransform* viewport = Viewport();
  if (!dragging_ || !content_ || !viewport) return;
  // Measured from the drag's start, not the last event, so resistance does not build up on itself
  // and the content returns when the pointer does.
  glm::vec2 position = contentStart_ + (viewport->WindowToLocal(data.position) - pointerStart_);
  const glm::vec2 overshoot = Overshoot(position);
  for (int axis = 0; axis < 2; ++axis) {
    if (overshoot[axis] == 0.0f) continue;
    if (movementType_ == MovementType::Clamped) position[axis] -= overshoot[axis];
    if (movementType_ == MovementType::Elastic) {
      position[axis] = position[axis] - overshoot[axis] + RubberBand(overshoot[axis], viewport->Size()[axis]);
    }
  }
  const double now = RealNow();
  // Two events at the same time would otherwise divide by zero.
  if (now > lastDragTime_) {
    velocity_ = (position - lastDragPosition_) / static_cast<float>(now - lastDragTime_);
    lastDragTime_ = now;
  }
  lastDragPosition_ = position;
  MoveContent(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
  dragging_ = false;
  if (!inertia_) velocity_ = glm::vec2(0.0f);
}

void ScrollRect::LateUpdate() {
  RectTransform* content = content_.Get();
  if (!content || dragging_) return;
  const float dt = Engine::Current().GetTime().UnscaledDeltaTime();
  if (dt <= 0.0f) return;
  glm::vec2 position = content->AnchoredPosition();
  const glm::vec2 overshoot = Overshoot(position);
  for (int axis = 0; axis < 2; ++axis) {
    if (!Allows(axis)) continue;
    if (overshoot[axis] != 0.0f && movementType_ == MovementType::Elastic) {
      // Removes a share of what remains: with elasticity 0.1 and frames of 0.02 seconds, 100
      // becomes 80, then 64. The cap of 1 stops a long frame from passing the edge, and the floor
      // avoids dividing by zero.
      position[axis] -= overshoot[axis] * std::min(1.0f, dt / std::max(elasticity_, 1e-3f));
      velocity_[axis] = 0.0f;
    } else if (overshoot[axis] != 0.0f && movementType_ == MovementType::Clamped) {
      position[axis] -= overshoot[axis];
      velocity_[axis] = 0.0f;
    } else if (inertia_) {
      // The power of the frame time makes the slowing independent of frame rate: at 0.135, a speed
      // of 1000 falls to about 367 after half a second and 135 after one.
      velocity_[axis] *= std::pow(decelerationRate_, dt);
      if (std::abs(velocity_[axis]) < 1.0f) velocity_[axis] = 0.0f;
      position[axis] += velocity_[axis] * dt;
    }
  }
  MoveContent(position);
}

void ScrollRect::Reflect(FieldVisitor& v) {
  Component::Reflect(v);
  v.Field("_content", content_);
  v.Field("_viewport", viewport_);
  v.Field("_horizontal", horizontal_);
  v.Field("_vertical", vertical_);
  v.Field("_movementType", movementType_);
  v.Field("_elasticity", elasticity_);
  v.Field("_inertia", inertia_);
  v.Field("_decelerationRate", decelerationRate_);
}

}  // namespace engine
