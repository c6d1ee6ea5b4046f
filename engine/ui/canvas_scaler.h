#pragma once
// Scales a root canvas to the window. With ScaleWithScreenSize the canvas keeps
// the reference resolution's pixels: the factor blends (geometrically) between
// fitting the width and fitting the height by matchWidthOrHeight (0 width, 1 height).
#include <span>

#include <glm/glm.hpp>

#include "engine/assets/field_type.h"
#include "engine/scene/component.h"

namespace engine {

enum class CanvasScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };
inline constexpr EnumName kCanvasScaleModeNames[] = {{"ConstantPixelSize", 0}, {"ScaleWithScreenSize", 1}};
constexpr std::span<const EnumName> EnumNames(CanvasScaleMode) { return kCanvasScaleModeNames; }

class CanvasScaler final : public Component {
  ENGINE_TYPE(CanvasScaler)
 public:
  static constexpr glm::vec2 kDefaultReference{720.0f, 1280.0f};

  // Window pixels per canvas pixel for this window size.
  float ScaleFor(glm::vec2 windowSize) const;

  CanvasScaleMode ScaleMode() const { return mode_; }
  void SetScaleMode(CanvasScaleMode mode) { mode_ = mode; }
  glm::vec2 ReferenceResolution() const { return reference_; }
  void SetReferenceResolution(glm::vec2 size) { reference_ = size; }
  float MatchWidthOrHeight() const { return match_; }
  void SetMatchWidthOrHeight(float match) { match_ = match; }
  float ScaleFactor() const { return scaleFactor_; }  // ConstantPixelSize only
  void SetScaleFactor(float factor) { scaleFactor_ = factor; }

  void Reflect(FieldVisitor& v) override;

 private:
  CanvasScaleMode mode_ = CanvasScaleMode::ScaleWithScreenSize;
  glm::vec2 reference_ = kDefaultReference;  // canvas pixels
  float match_ = 0.5f;
  float scaleFactor_ = 1.0f;
};

}  // namespace engine
