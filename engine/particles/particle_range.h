#pragma once
// Authored start values: a constant (min == max) or a uniform random pick
// between two constants. Data: {"min": 0.5, "max": 1.0}.
#include <glm/glm.hpp>

namespace engine {

class FieldVisitor;
class Random;

struct FloatRange {
  float min = 0.0f;
  float max = 0.0f;

  static constexpr FloatRange Constant(float value) { return {value, value}; }
  // One draw from the generator even for a constant, so changing an authored
  // range into a constant does not shift every later pick of the run.
  float Pick(Random& random) const;
  bool IsFinite() const;

  void Reflect(FieldVisitor& v);
};

// Linear RGBA 0..1; a pick lerps every channel by the same amount, so a range
// from dark to light red never yields a green-tinted particle.
struct ColorRange {
  glm::vec4 min{1.0f};
  glm::vec4 max{1.0f};

  static constexpr ColorRange Constant(glm::vec4 colour) { return {colour, colour}; }
  glm::vec4 Pick(Random& random) const;
  bool IsFinite() const;

  void Reflect(FieldVisitor& v);
};

}  // namespace engine
