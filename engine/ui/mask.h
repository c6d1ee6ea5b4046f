#pragma once
// Clips its object's subtree to its rectangle (the window-aligned bounds when
// turned): drawing is scissored and touches outside it miss the children.
#include "engine/scene/component.h"

namespace engine {

class Mask final : public Component {
  ENGINE_TYPE(Mask)
 public:
  bool ShowMaskGraphic() const { return showMaskGraphic_; }
  void SetShowMaskGraphic(bool value) { showMaskGraphic_ = value; }

  void Reflect(FieldVisitor& v) override;

 private:
  bool showMaskGraphic_ = true;
};

}  // namespace engine
