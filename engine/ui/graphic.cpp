/*
 * Converts a graphic's colours to bytes and its points to window space, and hands its authored
 * fields to the visitor.
 */
#include "engine/ui/graphic.h"

#include <cmath>

#include "engine/assets/field_visitor.h"
#include "engine/ui/rect_transform.h"

namespace engine {

ENGINE_DEFINE_ABSTRACT_TYPE(Graphic, Component)

glm::vec2 UiPaint::ToWindow(glm::vec2 p) const { return rect.ToWindowPoint(p); }

glm::u8vec4 UiPaint::Colour() const { return Colour(glm::vec4(1.0f)); }

glm::u8vec4 UiPaint::Pack(glm::vec4 colour) {
  // The conversion to bytes truncates, so 0.5 is added to round: 0.5 becomes 128, and 1.0 gives
  // 255.5, still 255.
  const glm::vec4 c = glm::clamp(colour, 0.0f, 1.0f) * 255.0f + 0.5f;
  return glm::u8vec4(c);
}

bool UiPaint::AxisAligned() const {
  const glm::mat3& m = rect.ToWindow();
  return m[0][1] == 0.0f && m[1][0] == 0.0f;
}

void Graphic::Reflect(FieldVisitor& v) {
  Component::Reflect(v);
  v.Field("_color", colour_);
  v.Field("_raycastTarget", raycastTarget_);
}

}  // namespace engine
