/*
 * Lists a clip's saved fields, works out how long the clip runs and looks for faults in its data.
 * The Reflect methods name the fields for a visitor, so those strings have to match the keys in
 * the asset files. Length and Check look at the current fields on every call, while Validate runs
 * Check once and keeps the answer.
 */
#include "engine/animation/animation_clip.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/field_visitor.h"
#include "engine/core/log.h"

namespace engine {

ENGINE_DEFINE_TYPE(AnimationClip, DataAsset)

void AnimationEvent::Reflect(FieldVisitor& v) {
  v.Field("time", time);
  v.Field("functionName", functionName);
  v.Field("stringParameter", stringParameter);
  v.Field("floatParameter", floatParameter);
  v.Field("intParameter", intParameter);
}

void ClipCurve::Reflect(FieldVisitor& v) {
  v.Field("path", path);
  v.Field("component", component);
  v.Field("property", property);
  v.Field("curve", curve);
}

void AnimationClip::Reflect(FieldVisitor& v) {
  DataAsset::Reflect(v);
  v.Field("length", length);
  v.Field("curves", curves);
  v.Field("events", events);
}

float AnimationClip::Length() const {
  if (std::isfinite(length) && length > 0.0f) return length;
  float last = 0.0f;
  for (const ClipCurve& c : curves) {
    if (!c.curve.keys.empty() && std::isfinite(c.curve.keys.back().time)) last = std::max(last, c.curve.keys.back().time);
  }
  for (const AnimationEvent& e : events) {
    if (std::isfinite(e.time)) last = std::max(last, e.time);
  }
  return last;
}

std::string AnimationClip::Check() const {
  // A NaN compares false with everything, so the range test alone would let it through.
  if (!std::isfinite(length) || length < 0.0f) return "length is not a finite number of seconds >= 0";
  for (size_t i = 0; i < curves.size(); ++i) {
    if (curves[i].property.empty()) return "curves[" + std::to_string(i) + "] names no property";
    if (std::string fault = curves[i].curve.Check(); !fault.empty()) {
      return "curves[" + std::to_string(i) + "] (" + curves[i].property + "): " + fault;
    }
  }
  for (size_t i = 0; i < events.size(); ++i) {
    if (!std::isfinite(events[i].time) || events[i].time < 0.0f) {
      return "events[" + std::to_string(i) + "] has no finite time >= 0";
    }
    if (events[i].functionName.empty()) return "events[" + std::to_string(i) + "] names no function";
  }
  return {};
}

bool AnimationClip::Validate() const {
  if (!validated_) {
    // Set before the check and never cleared, so fields changed after the first call are not
    // checked again.
    validated_ = true;
    const std::string fault = Check();
    sound_ = fault.empty();
    if (!sound_) LogError("animation clip \"" + Name() + "\": " + fault + "; the faulty parts are skipped");
  }
  return sound_;
}

}  // namespace engine
