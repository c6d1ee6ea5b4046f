#pragma once
// ParticleWorld: steps every enabled emitter once a frame in the UpdateTweens
// phase, after LateUpdate and the tweens registered before it, so particles are
// born where their objects end the frame, and before drawing. An emitter with
// useUnscaledTime runs on real time (measured on the clock, like real-time
// tweens), the others on scaled time: a time scale of 0 freezes them.
// The host or the test fixture makes one per Engine and registers it with
// AddSystem and SetService<ParticleWorld>; when destroyed it takes itself off the
// current Engine. Emitters join in OnEnable and leave in OnDisable.
#include <cstddef>
#include <vector>

#include "engine/scene/engine.h"

namespace engine {

class ParticleSystem;
class Time;

class ParticleWorld final : public EngineSystem {
 public:
  explicit ParticleWorld(const Time& time);
  ~ParticleWorld() override;
  ParticleWorld(const ParticleWorld&) = delete;
  ParticleWorld& operator=(const ParticleWorld&) = delete;

  // The one registered with the current Engine, or null.
  static ParticleWorld* Current();

  void UpdateTweens() override;
  // seconds of scaled and of real time since the last step.
  void Step(float scaledSeconds, float realSeconds);

  size_t EmitterCount() const { return emitters_.size(); }  // enabled emitters
  size_t ParticleCount() const;                             // over all of them

  // Every enabled emitter that has particles to draw, in the order they were enabled.
  template <class Visit>
  void ForEachLiveEmitter(Visit&& visit) const {
    for (const ParticleSystem* emitter : emitters_) {
      if (HasParticles(*emitter)) visit(*emitter);
    }
  }

 private:
  friend class ParticleSystem;
  void Add(ParticleSystem& emitter);
  void Remove(ParticleSystem& emitter);
  static bool HasParticles(const ParticleSystem& emitter);

  const Time& time_;
  std::vector<ParticleSystem*> emitters_;
  double lastRealtime_ = -1.0;
};

}  // namespace engine
