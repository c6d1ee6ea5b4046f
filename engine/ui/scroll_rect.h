#pragma once
// Drag to scroll: the content rectangle (usually taller than its viewport) moves
// with the pointer on the allowed axes. Elastic content overshoots with
// resistance and springs back; clamped content stops at its edges; inertia keeps
// it gliding after release, slowing by decelerationRate per second (real time).
// The normalised position is 0 at the content's top / left edge, 1 at the other.
#include <span>

#include "engine/assets/field_type.h"
#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/rect_transform.h"

namespace engine {

enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };
inline constexpr EnumName kMovementTypeNames[] = {{"Unrestricted", 0}, {"Elastic", 1}, {"Clamped", 2}};
constexpr std::span<const EnumName> EnumNames(MovementType) { return kMovementTypeNames; }

class ScrollRect final : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
  ENGINE_TYPE(ScrollRect)
 public:
  RectTransform* Content() const { return content_.Get(); }
  void SetContent(RectTransform* content) { content_ = content; }
  // Its own rectangle when none is set.
  RectTransform* Viewport() const;
  void SetViewport(RectTransform* viewport) { viewport_ = viewport; }
  void SetAxes(bool horizontal, bool vertical) { horizontal_ = horizontal, vertical_ = vertical; }
  MovementType GetMovementType() const { return movementType_; }
  void SetMovementType(MovementType type) { movementType_ = type; }
  void SetInertia(bool inertia) { inertia_ = inertia; }
  glm::vec2 Velocity() const { return velocity_; }  // canvas pixels per second

  glm::vec2 NormalizedPosition() const;
  void SetNormalizedPosition(glm::vec2 position);

  void OnBeginDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnEndDrag(PointerEventData& data) override;

  Event<glm::vec2> OnValueChanged;  // the normalised position

  void Reflect(FieldVisitor& v) override;

 protected:
  void LateUpdate() override;

 private:
  // How far the content's edges are inside the viewport's, per axis (0 when within bounds).
  glm::vec2 Overshoot(glm::vec2 anchoredPosition) const;
  void MoveContent(glm::vec2 anchoredPosition);
  bool Allows(int axis) const { return axis == 0 ? horizontal_ : vertical_; }

  Ref<RectTransform> content_;
  Ref<RectTransform> viewport_;
  bool horizontal_ = false;
  bool vertical_ = true;
  MovementType movementType_ = MovementType::Elastic;
  float elasticity_ = 0.1f;       // seconds to spring back
  bool inertia_ = true;
  float decelerationRate_ = 0.135f;  // velocity kept after one second

  bool dragging_ = false;
  glm::vec2 pointerStart_{0.0f};  // viewport space
  glm::vec2 contentStart_{0.0f};
  glm::vec2 velocity_{0.0f};
  glm::vec2 lastDragPosition_{0.0f};
  double lastDragTime_ = 0.0;
};

}  // namespace engine
