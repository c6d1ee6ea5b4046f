/*
 * Measures and places children in rows, columns and grids, one axis per call. Measure reports the
 * space a group wants, and Arrange divides the space its rectangle really has. Rows and columns
 * read children through ChildSizes in both steps, so the two agree on what a child asks for; a
 * grid ignores its children's sizes and works from its cell size and Columns. Both kinds position
 * children through Place, which changes only the given axis. A grid's vertical steps read the
 * group's width, so x must be settled before y.
 */
#include "engine/ui/layout_group.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/assets/field_visitor.h"
#include "engine/scene/scene_object.h"

namespace engine {

ENGINE_DEFINE_ABSTRACT_TYPE(LayoutGroup, Component)
ENGINE_DEFINE_ABSTRACT_TYPE(HorizontalOrVerticalLayoutGroup, LayoutGroup)
ENGINE_DEFINE_TYPE(HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup)
ENGINE_DEFINE_TYPE(VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup)
ENGINE_DEFINE_TYPE(GridLayoutGroup, LayoutGroup)

void RectOffset::Reflect(FieldVisitor& v) {
  v.Field("left", left);
  v.Field("right", right);
  v.Field("top", top);
  v.Field("bottom", bottom);
}

// Relies on the anchors being numbered row by row, three to a row: index 5 is column 2, row 1,
// giving 1.0 on x and 0.5 on y.
float LayoutGroup::AlignmentOn(int axis) const {
  const int index = static_cast<int>(childAlignment_);
  return 0.5f * static_cast<float>(axis == 0 ? index % 3 : index / 3);
}

void LayoutGroup::Place(RectTransform& child, int axis, float position, float size) {
  glm::vec2 anchorMin = child.AnchorMin(), anchorMax = child.AnchorMax();
  // Both anchors meet at one point, so the size delta set below is the whole size rather than an
  // addition to a stretched span. The other axis keeps its values from its own pass.
  anchorMin[axis] = anchorMax[axis] = 0.0f;
  child.SetAnchors(anchorMin, anchorMax);
  glm::vec2 sizeDelta = child.SizeDelta();
  sizeDelta[axis] = size;
  child.SetSizeDelta(sizeDelta);
  glm::vec2 anchored = child.AnchoredPosition();
  // The anchored position locates the pivot, not the lead edge: position 10, size 100 and pivot
  // 0.5 give 60.
  anchored[axis] = position + size * child.Pivot()[axis];
  child.SetAnchoredPosition(anchored);
}

float LayoutGroup::CurrentSize(const RectTransform& child, int axis) {
  // With the anchors together the size delta is the size itself, so it can be read before the
  // rectangle is computed. Place leaves children in this state, which keeps their size steady from
  // one layout to the next.
  if (child.AnchorMin()[axis] == child.AnchorMax()[axis]) return child.SizeDelta()[axis];
  return child.Size()[axis];
}

void LayoutGroup::Reflect(FieldVisitor& v) {
  Component::Reflect(v);
  v.Field("_padding", padding_);
  v.Field("_childAlignment", childAlignment_);
}

LayoutSizes HorizontalOrVerticalLayoutGroup::ChildSizes(const RectTransform& child, int axis) const {
  LayoutSizes sizes;
  if (Controls(axis)) {
    sizes = child.LayoutSize(axis);
  } else {
    sizes.min = sizes.preferred = CurrentSize(child, axis);
  }
  // Force expand grants at least one share and keeps a larger one. It applies to uncontrolled
  // children too: their slot grows while they keep their size.
  if (Expands(axis)) sizes.flexible = std::max(sizes.flexible, 1.0f);
  return sizes;
}

LayoutSizes HorizontalOrVerticalLayoutGroup::Measure(int axis, std::span<RectTransform* const> children,
                                                    const RectTransform&) {
  // Sizes add up along the main axis; across it the largest child decides.
  LayoutSizes total;
  const bool along = axis == mainAxis_;
  for (const RectTransform* child : children) {
    const LayoutSizes s = ChildSizes(*child, axis);
    if (along) {
      total.min += s.min;
      total.preferred += s.preferred;
      total.flexible += s.flexible;
    } else {
      total.min = std::max(total.min, s.min);
      total.preferred = std::max(total.preferred, s.preferred);
      total.flexible = std::max(total.flexible, s.flexible);
    }
  }
  if (along && children.size() > 1) {
    const float gaps = spacing_ * static_cast<float>(children.size() - 1);
    total.min += gaps;
    total.preferred += gaps;
  }
  total.min += padding_.Total(axis);
  // Keeps preferred from falling below min, padding included.
  total.preferred = std::max(total.preferred + padding_.Total(axis), total.min);
  return total;
}

void HorizontalOrVerticalLayoutGroup::Arrange(int axis, std::span<RectTransform* const> children,
                                              const RectTransform& self) {
  const float available = self.Size()[axis] - padding_.Total(axis);
  const float align = AlignmentOn(axis);
  if (axis != mainAxis_) {
    for (RectTransform* child : children) {
      const LayoutSizes s = ChildSizes(*child, axis);
      float size = CurrentSize(*child, axis);
      if (Controls(axis)) {
        // A flexible child fills the width across the group, others stop at preferred, and min
        // wins over both: with min 20 and preferred 100, 80 available gives 80, but 10 gives 20.
        size = s.flexible > 0.0f ? std::max(available, s.min) : std::max(std::min(available, s.preferred), s.min);
      }
      Place(*child, axis, padding_.Lead(axis) + (available - size) * align, size);
    }
    return;
  }

  std::vector<LayoutSizes> sizes;
  sizes.reserve(children.size());
  float minTotal = 0.0f, preferredTotal = 0.0f, flexibleTotal = 0.0f;
  for (const RectTransform* child : children) {
    sizes.push_back(ChildSizes(*child, axis));
    minTotal += sizes.back().min;
    preferredTotal += sizes.back().preferred;
    flexibleTotal += sizes.back().flexible;
  }
  const float gaps = children.empty() ? 0.0f : spacing_ * static_cast<float>(children.size() - 1);
  const float room = available - gaps;
  // Short of preferred: every slot shrinks by the same share of its (preferred - min).
  const float squeeze = preferredTotal > minTotal ? glm::clamp((room - minTotal) / (preferredTotal - minTotal), 0.0f, 1.0f) : 1.0f;
  const float extra = std::max(room - preferredTotal, 0.0f);
  std::vector<float> slots;
  float used = gaps;
  for (const LayoutSizes& s : sizes) {
    // With room 150 and two children of min 50 and preferred 100, squeeze is (150 - 100) / (200 -
    // 100) = 0.5 and each slot is 75.
    float slot = s.min + (s.preferred - s.min) * squeeze;
    // The check avoids dividing by zero. An extra of 60 over shares 1 and 2 adds 20 and 40.
    if (flexibleTotal > 0.0f) slot += extra * s.flexible / flexibleTotal;
    slots.push_back(slot);
    used += slot;
  }
  // Space is left to align only when no child took it as flexible. If the slots overflow, the max
  // keeps the first child at the lead padding and the excess runs past the trailing edge.
  float position = padding_.Lead(axis) + std::max(available - used, 0.0f) * align;
  for (size_t i = 0; i < children.size(); ++i) {
    RectTransform& child = *children[i];
    if (Controls(axis)) {
      Place(child, axis, position, slots[i]);
    } else {
      const float size = CurrentSize(child, axis);
      // The child keeps its size and is aligned within its slot: size 50 in a slot of 80, centred,
      // starts 15 in.
      Place(child, axis, position + (slots[i] - size) * align, size);
    }
    position += slots[i] + spacing_;
  }
}

void HorizontalOrVerticalLayoutGroup::Reflect(FieldVisitor& v) {
  LayoutGroup::Reflect(v);
  v.Field("_spacing", spacing_);
  v.Field("_childControlWidth", controlWidth_);
  v.Field("_childControlHeight", controlHeight_);
  v.Field("_childForceExpandWidth", expandWidth_);
  v.Field("_childForceExpandHeight", expandHeight_);
}

int GridLayoutGroup::Columns(size_t count, float width) const {
  const int n = static_cast<int>(std::max<size_t>(count, 1));
  switch (constraint_) {
    case GridConstraint::FixedColumnCount:
      return std::max(constraintCount_, 1);
    case GridConstraint::FixedRowCount:
      // Rounds up so that the children fit in the given rows: 7 children in 3 rows need (7 + 2) /
      // 3 = 3 columns.
      return std::max(1, (n + std::max(constraintCount_, 1) - 1) / std::max(constraintCount_, 1));
    case GridConstraint::Flexible:
      break;
  }
  // One spacing is added because n cells have only n - 1 gaps: width 320 with cells of 100 and
  // spacing 10 gives 330 / 110 = 3 columns. The small bias below stops float error from losing an
  // exact fit.
  const float room = width - padding_.Total(0) + spacing_.x;
  const int fit = cellSize_.x + spacing_.x > 0.0f ? static_cast<int>(std::floor(room / (cellSize_.x + spacing_.x) + 1e-3f)) : n;
  return std::clamp(fit, 1, n);
}

LayoutSizes GridLayoutGroup::Measure(int axis, std::span<RectTransform* const> children, const RectTransform& self) {
  const int n = static_cast<int>(children.size());
  auto extent = [&](int cells, int a) {
    return padding_.Total(a) + cellSize_[a] * static_cast<float>(cells) + spacing_[a] * static_cast<float>(std::max(cells - 1, 0));
  };
  LayoutSizes sizes;
  if (axis == 0) {
    if (constraint_ == GridConstraint::Flexible) {
      sizes.min = extent(std::min(n, 1), 0);
      // Prefers a roughly square grid: 10 children ask for 4 columns.
      sizes.preferred = extent(static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n)))), 0);
    } else {
      // Width 0 is harmless here, as the fixed constraints return before Columns reads it.
      sizes.min = sizes.preferred = extent(std::min(Columns(children.size(), 0.0f), std::max(n, 1)), 0);
    }
  } else {
    const int columns = Columns(children.size(), self.Size().x);
    const int rows = constraint_ == GridConstraint::FixedRowCount ? std::max(constraintCount_, 1) : (n + columns - 1) / columns;
    sizes.min = sizes.preferred = extent(rows, 1);
  }
  return sizes;
}

void GridLayoutGroup::Arrange(int axis, std::span<RectTransform* const> children, const RectTransform& self) {
  if (children.empty()) return;
  const int n = static_cast<int>(children.size());
  const int columns = Columns(children.size(), self.Size().x);
  const int rows = (n + columns - 1) / columns;
  // Counts only the columns in use, so 2 children in a grid of 4 columns are aligned as a block of
  // 2.
  const int cells = axis == 0 ? std::min(columns, n) : rows;
  const float used = cellSize_[axis] * static_cast<float>(cells) + spacing_[axis] * static_cast<float>(cells - 1);
  const float available = self.Size()[axis] - padding_.Total(axis);
  const float start = padding_.Lead(axis) + (available - used) * AlignmentOn(axis);
  for (int i = 0; i < n; ++i) {
    // Fills row by row: with 3 columns, child 5 goes to column 2, row 1. A short last row begins
    // at the same start as the others.
    const int cell = axis == 0 ? i % columns : i / columns;
    Place(*children[i], axis, start + static_cast<float>(cell) * (cellSize_[axis] + spacing_[axis]), cellSize_[axis]);
  }
}

void GridLayoutGroup::Reflect(FieldVisitor& v) {
  LayoutGroup::Reflect(v);
  v.Field("_cellSize", cellSize_);
  v.Field("_spacing", spacing_);
  v.Field("_constraint", constraint_);
  v.Field("_constraintCount", constraintCount_);
}

}  // namespace engine
