#pragma once
// AnimationClip: curves over time that key bone transforms and component
// fields of an animated object, plus events at clip times. A settings asset:
//
//   {"type": "AnimationClip", "fields": {
//     "length": 0.8,                          seconds; 0 = the last key or event
//     "curves": [
//       {"path": "Hips/Spine/ArmR", "property": "localEulerAngles.x", "curve": {"keys": [...]}},
//       {"path": "", "property": "localPosition.y", "curve": {...}},
//       {"path": "Panel", "component": "CanvasGroup", "property": "_alpha", "curve": {...}},
//       {"path": "Panel/Icon", "component": "Image", "property": "_color.a", "curve": {...}}],
//     "events": [{"time": 0.3, "functionName": "OnEvent", "stringParameter": "Player/Throw"}]}}
//
// "path" is a child path below the animator's object ("" is the object itself).
// Without "component" the property is the bone's transform: localPosition.x|y|z,
// localEulerAngles.x|y|z (degrees), localRotation.x|y|z|w (quaternion parts)
// or localScale.x|y|z. With "component" (a class name) it is one of that
// component's reflected fields: a float or double by its name, or one channel of
// a vector or colour field as "_field.x|y|z|w" or "_field.r|g|b|a".
// The curve's own wrap modes are not used: the playing state decides looping.
#include <string>
#include <vector>

#include "engine/animation/animation_curve.h"
#include "engine/animation/animation_event.h"
#include "engine/assets/data_asset.h"

namespace engine {

struct ClipCurve {
  std::string path;       // below the animator's object; "" for the object itself
  std::string component;  // "" for the transform
  std::string property;
  AnimationCurve curve;

  void Reflect(FieldVisitor& v);
};

class AnimationClip : public DataAsset {
  ENGINE_TYPE(AnimationClip)

 public:
  // Seconds: `length` when positive, otherwise the latest key or event time.
  float Length() const;

  // Empty when every curve and event is sound; otherwise the first fault.
  std::string Check() const;
  // Check() with the fault logged, once per clip however many animators use it;
  // a faulty curve or event is then skipped by every animator.
  bool Validate() const;

  float length = 0.0f;  // seconds
  std::vector<ClipCurve> curves;
  std::vector<AnimationEvent> events;

  void Reflect(FieldVisitor& v) override;

 private:
  mutable bool validated_ = false;
  mutable bool sound_ = true;
};

}  // namespace engine
