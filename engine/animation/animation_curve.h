#pragma once
// AnimationCurve: a 1-D curve of keys with in/out tangents, evaluated as cubic
// Hermite segments between neighbouring keys. Used for easing (tweens, authored
// fades) and any authored value over time.
//  - Time and value have no unit of their own; tangents are value per unit of time.
//  - Outside the keys' time span the curve wraps: Clamp holds the end value,
//    Loop repeats the span, PingPong runs it back and forth.
//  - An empty curve evaluates to 0; a single key to its value.
//  - Keys must be in strictly increasing time; Check() reports the first fault.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/field_type.h"

namespace engine {

class FieldVisitor;

enum class CurveWrapMode : int32_t { Clamp = 0, Loop = 1, PingPong = 2 };

// Lets curve data name the wrap modes.
inline constexpr std::array<EnumName, 3> CurveWrapModeNames{{{"Clamp", 0}, {"Loop", 1}, {"PingPong", 2}}};
constexpr std::span<const EnumName> EnumNames(CurveWrapMode) { return CurveWrapModeNames; }

struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
  float inTangent = 0.0f;   // slope arriving at the key
  float outTangent = 0.0f;  // slope leaving the key

  void Reflect(FieldVisitor& v);
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Keyframe> keys) : keys(std::move(keys)) {}

  // Flat tangents at both ends: eases in and out.
  static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
  // Straight line; the tangents are the line's slope.
  static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);

  float Evaluate(float time) const;

  // Empty when the curve is sound; otherwise what is wrong with it, naming the key.
  std::string Check() const;

  std::vector<Keyframe> keys;
  CurveWrapMode preWrapMode = CurveWrapMode::Clamp;   // before the first key
  CurveWrapMode postWrapMode = CurveWrapMode::Clamp;  // after the last key

  void Reflect(FieldVisitor& v);

 private:
  float WrapTime(float time) const;
};

}  // namespace engine
