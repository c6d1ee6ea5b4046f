#pragma once
// TweenHandle: the caller's weak, generation-checked reference to a tween owned by
// the TweenSystem. It reads as finished once the tween ends, is killed or its
// system goes away; every call on a finished handle does nothing.
// The Set*/On* calls return the handle so they chain after the call that started
// the tween; they are meant for that moment, before the tween's first update.
#include <cstdint>
#include <functional>

#include "engine/tween/ease.h"

namespace engine {

class AnimationCurve;
class Object;
class TweenSystem;
struct TweenSlot;

enum class LoopType : int32_t {
  Restart,  // every cycle runs start -> end
  Yoyo,     // odd cycles run back, end -> start
};

class TweenHandle {
 public:
  TweenHandle() = default;

  // True until the tween ends or is killed; also while delayed or paused.
  bool IsRunning() const;
  bool IsPaused() const;
  // Time and delay stand still while paused; Resume continues from there.
  void Pause() const;
  void Resume() const;
  // Stops where it is: no further write, no callback.
  void Kill() const;
  // Applies the final value, then OnUpdate and OnComplete, once. With endless
  // loops the final value is the end of the current cycle.
  void Complete() const;

  TweenHandle SetEase(Ease ease) const;
  // An authored curve over time 0..1; its value is the progress. A faulty curve
  // is logged and the current ease kept.
  TweenHandle SetEase(const AnimationCurve& curve) const;
  TweenHandle SetEase(std::function<float(float)> ease) const;
  TweenHandle SetDelay(float seconds) const;  // before the first cycle, in the tween's time
  // loops: how many cycles play; 1 (the default) plays once, -1 repeats until killed.
  TweenHandle SetLoops(int loops, LoopType type = LoopType::Restart) const;
  // Real time keeps running at time scale 0 and in slow motion; scaled is the default.
  TweenHandle SetRealTime(bool realTime = true) const;
  // Once the target is destroyed the tween is killed silently: no write, no callback.
  TweenHandle SetTarget(const Object& target) const;
  // One callback each; setting another replaces it.
  TweenHandle OnComplete(std::function<void()> callback) const;
  TweenHandle OnUpdate(std::function<void()> callback) const;  // after each written value

  bool operator==(const TweenHandle&) const = default;

 private:
  friend class TweenSystem;
  TweenHandle(uint32_t system, uint32_t index, uint32_t generation)
      : system_(system), index_(index), generation_(generation) {}
  TweenSystem* Owner() const;
  TweenSlot* Find() const;

  uint32_t system_ = 0;  // 0 never names a system
  uint32_t index_ = 0;
  uint32_t generation_ = 0;
};

}  // namespace engine
