/*
 * Evaluates a ramp of colour keys and a separate ramp of alpha keys at one time, and joins the
 * results into a single rgba value. Both ramps go through the same Sample template, which takes a
 * pointer to the value member, and they share the gradient's mode. Sample relies on strictly
 * increasing key times but does not test for them; Check does, and reports the first fault as
 * text.
 */
#include "engine/animation/gradient.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/field_visitor.h"

namespace engine {
namespace {

// Shared by colour and alpha keys: both are (value, time) ramps.
template <class Key, class Value>
Value Sample(const std::vector<Key>& keys, float time, GradientMode mode, Value Key::*value, Value fallback) {
  if (keys.empty()) return fallback;
  // NaN would compare false everywhere and end up reading before the first key, so any time that
  // is not finite, infinities included, takes the first key's value.
  if (!std::isfinite(time) || time <= keys.front().time) return keys.front().*value;
  if (time >= keys.back().time) return keys.back().*value;
  // The early returns leave only times strictly between the first and last key, so `next` is never
  // begin or end and `next - 1` exists.
  auto next = std::lower_bound(keys.begin(), keys.end(), time, [](const Key& k, float t) { return k.time < t; });
  // Fixed takes the later key: with keys at 0, 0.5 and 1, time 0.3 gives the value of the key at
  // 0.5.
  if (mode == GradientMode::Fixed || next->time == time) return (*next).*value;
  const Key& a = *(next - 1);
  const Key& b = *next;
  // Increasing times keep the divisor above zero. Between keys at 0.2 and 0.6, time 0.3 gives s =
  // 0.25.
  const float s = (time - a.time) / (b.time - a.time);
  return a.*value + (b.*value - a.*value) * s;
}

template <class Key>
std::string CheckKeys(const std::vector<Key>& keys, const char* what) {
  for (size_t i = 0; i < keys.size(); ++i) {
    if (!std::isfinite(keys[i].time)) return std::string(what) + " key " + std::to_string(i) + " has no finite time";
    // Equal times fail too, since they would leave no span to blend over.
    if (i > 0 && !(keys[i].time > keys[i - 1].time)) {
      return std::string(what) + " key " + std::to_string(i) + " does not come after key " + std::to_string(i - 1);
    }
  }
  return {};
}

}  // namespace

void GradientColorKey::Reflect(FieldVisitor& v) {
  v.Field("color", color);
  v.Field("time", time);
}

void GradientAlphaKey::Reflect(FieldVisitor& v) {
  v.Field("alpha", alpha);
  v.Field("time", time);
}

void Gradient::Reflect(FieldVisitor& v) {
  v.Field("colorKeys", colorKeys);
  v.Field("alphaKeys", alphaKeys);
  v.Field("mode", mode);
}

glm::vec4 Gradient::Evaluate(float time) const {
  const glm::vec3 rgb = Sample(colorKeys, time, mode, &GradientColorKey::color, glm::vec3(1.0f));
  const float alpha = Sample(alphaKeys, time, mode, &GradientAlphaKey::alpha, 1.0f);
  return glm::vec4(rgb, alpha);
}

// Values are checked before times, and colour before alpha within each pass, so a bad alpha value
// is reported ahead of colour keys out of order.
std::string Gradient::Check() const {
  for (size_t i = 0; i < colorKeys.size(); ++i) {
    const glm::vec3 c = colorKeys[i].color;
    if (!std::isfinite(c.x) || !std::isfinite(c.y) || !std::isfinite(c.z)) {
      return "colour key " + std::to_string(i) + " is not finite";
    }
  }
  for (size_t i = 0; i < alphaKeys.size(); ++i) {
    if (!std::isfinite(alphaKeys[i].alpha)) return "alpha key " + std::to_string(i) + " is not finite";
  }
  if (std::string fault = CheckKeys(colorKeys, "colour"); !fault.empty()) return fault;
  return CheckKeys(alphaKeys, "alpha");
}

}  // namespace engine
