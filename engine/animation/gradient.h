#pragma once
// Gradient: a colour over 0..1 made of colour keys and alpha keys, evaluated
// like a curve (interface fades, particle colour over life, sky bands).
//  - Colours are linear RGB 0..1; alpha 0..1. Key times are 0..1.
//  - Blend interpolates between neighbouring keys; Fixed holds each key's value
//    from the key before it up to its own time (a stepped ramp).
//  - Outside the keys the end keys hold. No colour keys is white, no alpha keys opaque.
//  - Keys must be in strictly increasing time; Check() reports the first fault.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/assets/field_type.h"

namespace engine {

class FieldVisitor;

enum class GradientMode : int32_t { Blend = 0, Fixed = 1 };

inline constexpr std::array<EnumName, 2> GradientModeNames{{{"Blend", 0}, {"Fixed", 1}}};
constexpr std::span<const EnumName> EnumNames(GradientMode) { return GradientModeNames; }

struct GradientColorKey {
  glm::vec3 color{1.0f};
  float time = 0.0f;
  void Reflect(FieldVisitor& v);
};

struct GradientAlphaKey {
  float alpha = 1.0f;
  float time = 0.0f;
  void Reflect(FieldVisitor& v);
};

class Gradient {
 public:
  Gradient() = default;
  Gradient(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas)
      : colorKeys(std::move(colors)), alphaKeys(std::move(alphas)) {}

  glm::vec4 Evaluate(float time) const;  // rgb + alpha

  // Empty when the gradient is sound; otherwise what is wrong, naming the key.
  std::string Check() const;

  std::vector<GradientColorKey> colorKeys;
  std::vector<GradientAlphaKey> alphaKeys;
  GradientMode mode = GradientMode::Blend;

  void Reflect(FieldVisitor& v);
};

}  // namespace engine
