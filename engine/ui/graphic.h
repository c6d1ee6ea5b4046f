#pragma once
// Something the interface draws in its object's rectangle: a UiImage or a Text.
// Drawn in hierarchy order (a later sibling in front); hit by touches when it is a
// raycast target, whatever its alpha, so clear images make touch areas.
#include <glm/glm.hpp>

#include "engine/scene/component.h"
#include "engine/ui/ui_draw_list.h"

namespace engine {

class RectTransform;

// What a graphic needs to put its geometry in the frame's draw list.
struct UiPaint {
  UiDrawList& list;
  const RectTransform& rect;
  glm::vec4 colour;  // the graphic's colour, tinted and faded by its groups
  float alpha;       // its groups' alpha alone
  UiClip clip;
  float windowScale;  // window pixels per canvas pixel along the rectangle's axes

  glm::vec2 ToWindow(glm::vec2 canvasPoint) const;
  glm::u8vec4 Colour() const;
  glm::u8vec4 Colour(glm::vec4 multiply) const { return Pack(colour * multiply); }
  static glm::u8vec4 Pack(glm::vec4 colour);
  bool AxisAligned() const;
};

class Graphic : public Component {
 public:
  static const TypeInfo& StaticType();
  const TypeInfo& Type() const override { return StaticType(); }

  glm::vec4 Color() const { return colour_; }
  void SetColor(glm::vec4 colour) { colour_ = colour; }
  bool RaycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool value) { raycastTarget_ = value; }
  // Multiplies the colour when drawn; set by a Selectable for its looks.
  glm::vec4 Tint() const { return tint_; }
  void SetTint(glm::vec4 tint) { tint_ = tint; }

  virtual void Paint(const UiPaint& paint) = 0;

  void Reflect(FieldVisitor& v) override;

 private:
  glm::vec4 colour_{1.0f};
  glm::vec4 tint_{1.0f};
  bool raycastTarget_ = true;
};

}  // namespace engine
