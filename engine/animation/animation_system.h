#pragma once
// AnimationSystem: evaluates every enabled Animator once a frame in the
// animation phase (after routines, before LateUpdate), each in its own update
// mode's time. The host or the test fixture makes one per Engine and registers
// it: engine.AddSystem(system); engine.SetService<AnimationSystem>(&system).
// When destroyed it takes itself off the current Engine.
// Animators enabled or disabled during the walk join or leave safely: one
// enabled mid-walk first plays on the next frame.
#include <cstddef>
#include <vector>

#include "engine/scene/engine.h"
#include "engine/scene/ref.h"

namespace engine {

class Animator;
class Time;

class AnimationSystem final : public EngineSystem {
 public:
  explicit AnimationSystem(const Time& time);
  ~AnimationSystem() override;
  AnimationSystem(const AnimationSystem&) = delete;
  AnimationSystem& operator=(const AnimationSystem&) = delete;

  // The system registered with the current Engine, or null.
  static AnimationSystem* TryCurrent();

  void Animate(float scaledSeconds) override;
  // seconds of scaled and of real time since the last evaluation.
  void Update(float scaledSeconds, float realSeconds);

  // Called by Animator when it is enabled and disabled.
  void Add(Animator& animator);
  void Remove(Animator& animator);
  size_t Count() const;

 private:
  const Time& time_;
  std::vector<Ref<Animator>> animators_;  // evaluation order: the order they were enabled in
  std::vector<Ref<Animator>> added_;      // enabled during the walk
  bool walking_ = false;
};

}  // namespace engine
