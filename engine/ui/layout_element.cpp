/*
 * Answers layout queries with authored sizes, one axis at a time.
 */
#include "engine/ui/layout_element.h"

#include "engine/assets/field_visitor.h"

namespace engine {

ENGINE_DEFINE_TYPE(LayoutElement, Component)

LayoutRequest LayoutElement::RequestLayout(int axis, const RectTransform&) {
  // Unset sizes go out as their negative defaults: with only a preferred width of 200, axis 0
  // returns {-1, 200, -1}, leaving min and flexible to other elements.
  if (axis == 0) return {minWidth_, preferredWidth_, flexibleWidth_};
  return {minHeight_, preferredHeight_, flexibleHeight_};
}

void LayoutElement::Reflect(FieldVisitor& v) {
  Component::Reflect(v);
  v.Field("_ignoreLayout", ignoreLayout_);
  v.Field("_minWidth", minWidth_);
  v.Field("_minHeight", minHeight_);
  v.Field("_preferredWidth", preferredWidth_);
  v.Field("_preferredHeight", preferredHeight_);
  v.Field("_flexibleWidth", flexibleWidth_);
  v.Field("_flexibleHeight", flexibleHeight_);
}

}  // namespace engine
