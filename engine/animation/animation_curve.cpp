/*
 * Turns keyed points into a continuous value. Evaluate first folds the asked time into the keys'
 * span with WrapTime, then finds the surrounding pair of keys by binary search and blends their
 * values and tangents. The search relies on strictly increasing times and does not test for them;
 * Check does, returning a message instead of repairing anything.
 */
#include "engine/animation/animation_curve.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/field_visitor.h"


namespace engine {

void Keyframe::Reflect(FieldVisitor& v) {
  v.Field("time", time);
  v.Field("value", value);
  v.Field("inTangent", inTangent);
  v.Field("outTangent", outTangent);
}

void AnimationCurve::Reflect(FieldVisitor& v) {
  v.Field("keys", keys);
  v.Field("preWrapMode", preWrapMode);
  v.Field("postWrapMode", postWrapMode);
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
  return AnimationCurve({{timeStart, valueStart, 0.0f, 0.0f}, {timeEnd, valueEnd, 0.0f, 0.0f}});
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
  // Equal times would divide by zero, so they get a flat slope. From (0, 1) to (2, 5) the slope is
  // 4 / 2 = 2.
  const float slope = timeEnd == timeStart ? 0.0f : (valueEnd - valueStart) / (timeEnd - timeStart);
  return AnimationCurve({{timeStart, valueStart, slope, slope}, {timeEnd, valueEnd, slope, slope}});
}

std::string AnimationCurve::Check() const {
  for (size_t i = 0; i < keys.size(); ++i) {
    const Keyframe& k = keys[i];
    if (!std::isfinite(k.time) || !std::isfinite(k.value)) return "key " + std::to_string(i) + " is not finite";
    // Infinite tangents are how stepped keys are authored; NaN is never meaningful.
    if (std::isnan(k.inTangent) || std::isnan(k.outTangent)) return "key " + std::to_string(i) + " has a NaN tangent";
    // Equal times fail as well as decreasing ones: times 0, 1, 1 report that key 2 does not come
    // after key 1.
    if (i > 0 && !(k.time > keys[i - 1].time)) {
      return "key " + std::to_string(i) + " does not come after key " + std::to_string(i - 1);
    }
  }
  return {};
}

float AnimationCurve::WrapTime(float time) const {
  const float start = keys.front().time;
  const float end = keys.back().time;
  const float span = end - start;
  if (span <= 0.0f) return start;
  const CurveWrapMode mode = time < start ? preWrapMode : time > end ? postWrapMode : CurveWrapMode::Clamp;
  switch (mode) {
    case CurveWrapMode::Clamp:
      return std::clamp(time, start, end);
    case CurveWrapMode::Loop: {
      // fmod keeps the sign of its first argument, so times before the start need one span added:
      // with keys from 1 to 3, time 0 gives -1, then 1, and lands on 2.
      const float offset = std::fmod(time - start, span);
      return start + (offset < 0.0f ? offset + span : offset);
    }
    case CurveWrapMode::PingPong: {
      // A full cycle is there and back, two spans: with keys from 0 to 2, time 3 gives offset 3,
      // which folds to 4 - 3 = 1.
      float offset = std::fmod(time - start, 2.0f * span);
      if (offset < 0.0f) offset += 2.0f * span;
      return start + (offset <= span ? offset : 2.0f * span - offset);
    }
  }
  return std::clamp(time, start, end);
}

float AnimationCurve::Evaluate(float time) const {
  if (keys.empty()) return 0.0f;
  if (keys.size() == 1 || !std::isfinite(time)) return keys.front().value;
  const float t = WrapTime(time);

  // First key strictly after t; the segment is the one before it.
  auto next = std::upper_bound(keys.begin(), keys.end(), t, [](float value, const Keyframe& k) { return value < k.time; });
  if (next == keys.begin()) return keys.front().value;
  // At exactly the last key's time there is no later key to form a segment with.
  if (next == keys.end()) return keys.back().value;
  const Keyframe& a = *(next - 1);
  const Keyframe& b = *next;

  const float dt = b.time - a.time;
  // A stepped key holds its value to the next key.
  if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;
  const float s = (t - a.time) / dt;
  const float s2 = s * s;
  const float s3 = s2 * s;
  const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
  const float h10 = s3 - 2.0f * s2 + s;
  const float h01 = -2.0f * s3 + 3.0f * s2;
  const float h11 = s3 - s2;
  // Tangents are slopes per unit of time while s runs from 0 to 1 over the segment, so dt rescales
  // them.
  return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace engine
