#pragma once
// Groups that place their children: in a row, in a column, or in a grid. A group
// drives its children's rectangles on the axes it controls (their anchors go to
// the group's top left, their positions and sizes are set each layout); children
// that are inactive or carry a LayoutElement with ignoreLayout are left alone.
//
// Row and column: childControlWidth/Height set each child's size from its layout
// sizes (shrinking from preferred towards min when space is short, growing by
// flexible shares when there is room); childForceExpand makes every child flexible.
// Without control a child keeps its size. Leftover space goes by childAlignment.
#include <span>

#include "engine/assets/field_type.h"
#include "engine/scene/component.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_layout.h"

namespace engine {

struct RectOffset {
  float left = 0.0f, right = 0.0f, top = 0.0f, bottom = 0.0f;  // canvas pixels
  float Lead(int axis) const { return axis == 0 ? left : top; }
  float Total(int axis) const { return axis == 0 ? left + right : top + bottom; }
  void Reflect(FieldVisitor& v);
};

class LayoutGroup : public Component {
 public:
  static const TypeInfo& StaticType();
  const TypeInfo& Type() const override { return StaticType(); }

  RectOffset Padding() const { return padding_; }
  void SetPadding(RectOffset padding) { padding_ = padding; }
  TextAnchor ChildAlignment() const { return childAlignment_; }
  void SetChildAlignment(TextAnchor anchor) { childAlignment_ = anchor; }

  // The group's own layout sizes on one axis, from its children's.
  virtual LayoutSizes Measure(int axis, std::span<RectTransform* const> children, const RectTransform& self) = 0;
  // Places the children on one axis inside the group's rectangle (computed on that axis).
  virtual void Arrange(int axis, std::span<RectTransform* const> children, const RectTransform& self) = 0;

  void Reflect(FieldVisitor& v) override;

 protected:
  // 0 for the lead edge, 0.5 centred, 1 the trailing edge.
  float AlignmentOn(int axis) const;
  // Anchors the child to the group's top left on that axis, then sets its place and size.
  static void Place(RectTransform& child, int axis, float position, float size);
  // A child's size when the group does not set it.
  static float CurrentSize(const RectTransform& child, int axis);

  RectOffset padding_;
  TextAnchor childAlignment_ = TextAnchor::UpperLeft;
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  static const TypeInfo& StaticType();
  const TypeInfo& Type() const override { return StaticType(); }

  float Spacing() const { return spacing_; }
  void SetSpacing(float spacing) { spacing_ = spacing; }
  void SetChildControl(bool width, bool height) { controlWidth_ = width, controlHeight_ = height; }
  void SetChildForceExpand(bool width, bool height) { expandWidth_ = width, expandHeight_ = height; }

  LayoutSizes Measure(int axis, std::span<RectTransform* const> children, const RectTransform& self) override;
  void Arrange(int axis, std::span<RectTransform* const> children, const RectTransform& self) override;

  void Reflect(FieldVisitor& v) override;

 protected:
  explicit HorizontalOrVerticalLayoutGroup(int mainAxis) : mainAxis_(mainAxis) {}

 private:
  LayoutSizes ChildSizes(const RectTransform& child, int axis) const;
  bool Controls(int axis) const { return axis == 0 ? controlWidth_ : controlHeight_; }
  bool Expands(int axis) const { return axis == 0 ? expandWidth_ : expandHeight_; }

  int mainAxis_;
  float spacing_ = 0.0f;
  bool controlWidth_ = true, controlHeight_ = true;
  bool expandWidth_ = false, expandHeight_ = false;
};

class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
  ENGINE_TYPE(HorizontalLayoutGroup)
 public:
  HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(0) {}
};

class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
  ENGINE_TYPE(VerticalLayoutGroup)
 public:
  VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(1) {}
};

enum class GridConstraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };
inline constexpr EnumName kGridConstraintNames[] = {{"Flexible", 0}, {"FixedColumnCount", 1}, {"FixedRowCount", 2}};
constexpr std::span<const EnumName> EnumNames(GridConstraint) { return kGridConstraintNames; }

// Cells of one size, filled row by row from the top left. A flexible grid fits as
// many columns as its width holds.
class GridLayoutGroup final : public LayoutGroup {
  ENGINE_TYPE(GridLayoutGroup)
 public:
  glm::vec2 CellSize() const { return cellSize_; }
  void SetCellSize(glm::vec2 size) { cellSize_ = size; }
  glm::vec2 Spacing() const { return spacing_; }
  void SetSpacing(glm::vec2 spacing) { spacing_ = spacing; }
  void SetConstraint(GridConstraint constraint, int count) { constraint_ = constraint, constraintCount_ = count; }

  LayoutSizes Measure(int axis, std::span<RectTransform* const> children, const RectTransform& self) override;
  void Arrange(int axis, std::span<RectTransform* const> children, const RectTransform& self) override;

  void Reflect(FieldVisitor& v) override;

 private:
  int Columns(size_t count, float width) const;

  glm::vec2 cellSize_{100.0f};
  glm::vec2 spacing_{0.0f};
  GridConstraint constraint_ = GridConstraint::Flexible;
  int constraintCount_ = 2;
};

}  // namespace engine
