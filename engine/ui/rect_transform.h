#pragma once
// The rectangle of an interface object, beside its Transform. Canvas pixels of the
// reference resolution, y down: anchor (0, 0) is the parent's top left, (1, 1) its
// bottom right; the pivot likewise within the object's own rectangle. The
// Transform's local scale (x, y) and rotation about z (degrees, counter-clockwise on
// screen) turn and scale the rectangle about its pivot; its position is not used:
// WorldPosition / SetWorldPosition place the pivot through the canvas instead.
//
// The layout pass computes Rect() and the matrix to window pixels each frame, so
// they hold the last layout; changes show in the next one.
#include <glm/glm.hpp>

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"
#include "engine/ui/ui_rect.h"

namespace engine {

class Canvas;

// Min, preferred and flexible size on one axis, as layout groups read them.
struct LayoutSizes {
  float min = 0.0f;
  float preferred = 0.0f;
  float flexible = 0.0f;
};

class RectTransform final : public Component {
  ENGINE_TYPE(RectTransform)
 public:
  // The rectangle these values give inside a parent rectangle (no rotation or scale).
  static UiRect Compute(const UiRect& parent, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot,
                        glm::vec2 anchoredPosition, glm::vec2 sizeDelta);

  glm::vec2 AnchorMin() const { return anchorMin_; }
  void SetAnchorMin(glm::vec2 v) { anchorMin_ = v; }
  glm::vec2 AnchorMax() const { return anchorMax_; }
  void SetAnchorMax(glm::vec2 v) { anchorMax_ = v; }
  void SetAnchors(glm::vec2 min, glm::vec2 max) { anchorMin_ = min, anchorMax_ = max; }
  glm::vec2 Pivot() const { return pivot_; }
  void SetPivot(glm::vec2 v) { pivot_ = v; }
  // Pivot from the anchor reference point (between the anchors, by the pivot).
  glm::vec2 AnchoredPosition() const { return anchoredPosition_; }
  void SetAnchoredPosition(glm::vec2 v) { anchoredPosition_ = v; }
  // Size minus the anchors' span.
  glm::vec2 SizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(glm::vec2 v) { sizeDelta_ = v; }
  // Edges from the anchors: the top left corner from the min anchor, the bottom right from the max.
  glm::vec2 OffsetMin() const { return anchoredPosition_ - sizeDelta_ * pivot_; }
  glm::vec2 OffsetMax() const { return anchoredPosition_ + sizeDelta_ * (glm::vec2(1.0f) - pivot_); }
  void SetOffsetMin(glm::vec2 v);
  void SetOffsetMax(glm::vec2 v);
  // Fills the parent (anchors 0..1, no offsets).
  void Stretch();
  // Keeps the anchors and sets the size on one axis (0 = x, 1 = y), against the last layout's parent.
  void SetSizeWithCurrentAnchors(int axis, float size);

  // From the last layout.
  const UiRect& Rect() const { return rect_; }  // canvas pixels, before rotation and scale
  // Rect() moved by any change of the anchored position since the layout.
  UiRect MovedRect() const {
    const glm::vec2 moved = anchoredPosition_ - laidOutPosition_;
    return {rect_.min + moved, rect_.max + moved};
  }
  glm::vec2 Size() const { return rect_.Size(); }
  const UiRect& ParentRect() const { return parentRect_; }
  // Canvas pixels (the rectangle's space) to window pixels; on a world-space canvas,
  // to its plane's pixels (see canvas.h, "surface").
  const glm::mat3& ToWindow() const { return toWindow_; }
  glm::vec2 ToWindowPoint(glm::vec2 canvasPoint) const;
  glm::vec2 WindowToLocal(glm::vec2 windowPoint) const;  // into the rectangle's space
  glm::vec2 WindowCenter() const { return ToWindowPoint(rect_.Center()); }
  UiRect WindowBounds() const;  // the smallest window rectangle holding the turned corners
  bool ContainsWindowPoint(glm::vec2 windowPoint) const;
  LayoutSizes LayoutSize(int axis) const { return layout_[axis]; }

  // The pivot in the world through the root canvas (canvas.h: SurfaceToWorld),
  // counting anchored-position changes since the layout. Before the first layout:
  // the Transform's position.
  glm::vec3 WorldPosition() const;
  // Moves the anchored position so the pivot shows at this world point (through
  // the interface camera, or dropped onto a world canvas's plane). Before the
  // first layout it moves the Transform instead.
  void SetWorldPosition(glm::vec3 world);

  // Raised by the layout pass when the computed size changes (not on the first layout).
  Event<> OnDimensionsChanged;

  void Reflect(FieldVisitor& v) override;

 private:
  friend class UiLayout;

  glm::vec2 SurfacePivot() const;

  glm::vec2 anchorMin_{0.5f};
  glm::vec2 anchorMax_{0.5f};
  glm::vec2 pivot_{0.5f};
  glm::vec2 anchoredPosition_{0.0f};
  glm::vec2 sizeDelta_{100.0f};

  UiRect rect_;
  UiRect parentRect_;
  glm::mat3 toWindow_{1.0f};
  glm::mat3 parentToWindow_{1.0f};
  Ref<Canvas> canvas_;  // the root canvas of the last layout
  glm::vec2 laidOutPosition_{0.0f};
  LayoutSizes layout_[2];
  bool laidOut_ = false;
};

}  // namespace engine

namespace engine {

// Sibling order is drawing order: the last sibling draws in front and is hit first.
inline void SetAsLastSibling(Transform& transform) { transform.SetSiblingIndex(1 << 30); }
inline void SetAsFirstSibling(Transform& transform) { transform.SetSiblingIndex(0); }

}  // namespace engine
