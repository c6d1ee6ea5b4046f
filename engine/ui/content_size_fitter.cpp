/*
 * Resizes a rectangle to its content's measured size, one axis per call.
 */
#include "engine/ui/content_size_fitter.h"

#include "engine/assets/field_visitor.h"

namespace engine {

ENGINE_DEFINE_TYPE(ContentSizeFitter, Component)

void ContentSizeFitter::SetLayout(int axis, RectTransform& rect) {
  const FitMode mode = axis == 0 ? horizontal_ : vertical_;
  if (mode == FitMode::Unconstrained) return;
  const LayoutSizes sizes = rect.LayoutSize(axis);
  // Only MinSize and PreferredSize reach this line, so the choice is between two. Axis 0 is
  // horizontal; any other value counts as vertical.
  rect.SetSizeWithCurrentAnchors(axis, mode == FitMode::MinSize ? sizes.min : sizes.preferred);
}

void ContentSizeFitter::Reflect(FieldVisitor& v) {
  Component::Reflect(v);
  v.Field("_horizontalFit", horizontal_);
  v.Field("_verticalFit", vertical_);
}

}  // namespace engine
