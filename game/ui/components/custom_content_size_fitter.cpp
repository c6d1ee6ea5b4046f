/*
 * Applies one axis of the fit per SetLayout call: picks the mode, measures the source and writes
 * the padded size.
 */
#include "ui/components/custom_content_size_fitter.h"

#include "engine/assets/field_visitor.h"

ENGINE_DEFINE_TYPE(CustomContentSizeFitter, engine::Component)

void CustomContentSizeFitter::Reflect(engine::FieldVisitor& v) {
  engine::Component::Reflect(v);
  v.Field("_horizontalFit", _horizontalFit);
  v.Field("_verticalFit", _verticalFit);
  v.Field("_sourceRect", _sourceRect);
  v.Field("_horizontalPadding", _horizontalPadding);
  v.Field("_verticalPadding", _verticalPadding);
}

void CustomContentSizeFitter::SetLayout(int axis, engine::RectTransform& rect) {
  if (_isReleased) return;
  const FitMode mode = axis == 0 ? _horizontalFit : _verticalFit;
  if (mode == FitMode::Unconstrained) return;
  // Only a reference that was never set falls back to the own rectangle.
  const engine::RectTransform* source = _sourceRect ? _sourceRect.Get() : &rect;
  if (source == nullptr) return;  // the source was destroyed: keep the last size
  const engine::LayoutSizes sizes = source->LayoutSize(axis);
  const float padding = axis == 0 ? _horizontalPadding : _verticalPadding;
  // The padding is added once per axis, not per side: a preferred width of 120 with padding 20
  // gives 140.
  rect.SetSizeWithCurrentAnchors(axis, (mode == FitMode::MinSize ? sizes.min : sizes.preferred) + padding);
}
