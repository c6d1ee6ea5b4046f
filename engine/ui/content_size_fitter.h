#pragma once
// Sizes its own rectangle to its content's min or preferred size on each axis it
// fits (keeping the anchors); an unconstrained axis is left as authored.
#include <span>

#include "engine/assets/field_type.h"
#include "engine/scene/component.h"
#include "engine/ui/layout_element.h"

namespace engine {

enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };
inline constexpr EnumName kFitModeNames[] = {{"Unconstrained", 0}, {"MinSize", 1}, {"PreferredSize", 2}};
constexpr std::span<const EnumName> EnumNames(FitMode) { return kFitModeNames; }

class ContentSizeFitter final : public Component, public ILayoutSelfController {
  ENGINE_TYPE(ContentSizeFitter)
 public:
  FitMode HorizontalFit() const { return horizontal_; }
  void SetHorizontalFit(FitMode mode) { horizontal_ = mode; }
  FitMode VerticalFit() const { return vertical_; }
  void SetVerticalFit(FitMode mode) { vertical_ = mode; }

  void SetLayout(int axis, RectTransform& rect) override;

  void Reflect(FieldVisitor& v) override;

 private:
  FitMode horizontal_ = FitMode::Unconstrained;
  FitMode vertical_ = FitMode::Unconstrained;
};

}  // namespace engine
