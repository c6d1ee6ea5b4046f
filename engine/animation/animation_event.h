#pragma once
// An animation event: a named call at a time of a clip, delivered to every
// IAnimationEventReceiver component on the animator's object.
//  - Fires once each time playback passes its time: once per loop of a looping
//    state, once in all for a one-shot state, also when a long frame jumps past it.
//  - Events of both states fire during a cross-fade.
//  - Delivered after the frame's pose has been written, so receivers see it.
#include <cstdint>
#include <string>

namespace engine {

class FieldVisitor;

struct AnimationEvent {
  float time = 0.0f;  // seconds into the clip
  std::string functionName;
  std::string stringParameter;
  float floatParameter = 0.0f;
  int32_t intParameter = 0;

  void Reflect(FieldVisitor& v);
};

class IAnimationEventReceiver {
 public:
  virtual ~IAnimationEventReceiver() = default;
  // True when this receiver knows the event's function. An event nobody knows
  // is reported once per animator and function name.
  virtual bool OnAnimationEvent(const AnimationEvent& event) = 0;
};

}  // namespace engine
