#pragma once
// One spawned copy of an effect, handed to whoever spawned it so it can end the
// effect early. Pending (a return is scheduled), live (none), or finished: once
// finished it never touches its copy again, which by then may serve another spawn.
// The scheduled return keeps this object alive, so a caller may drop it.
#include <memory>

#include <glm/vec4.hpp>

#include "engine/particles/particle_system.h"
#include "engine/scene/scene.h"
#include "engine/time/routine.h"
#include "presentation/effects/effect_spawn_info.h"
#include "presentation/effects/particle_container.h"

class EffectsManager;

class SpawnedEffect : public std::enable_shared_from_this<SpawnedEffect> {
 public:
  // The copy's particle system; null once the copy is destroyed elsewhere.
  engine::ParticleSystem* GetEffect() const { return _effect.Get(); }
  ParticleContainer* GetParticleContainer() const { return _particleContainer.Get(); }
  bool IsDestroyed() const { return _isDestroyed; }

  // Back to the pool after the info's LifeTime.
  void DestroyEffect(bool shouldStopEffect);
  // Stopping emission first lets the particles already out live through the delay.
  void DestroyEffect(float delay, bool shouldStopEffect);
  // Still through a delayed call (of 0), so it happens once even if asked twice.
  void DestroyEffectImmediate(bool shouldStopEffect);
  // Replaces any pending return; real seconds when the info is unscaled.
  void DestroyWithDelay(float delay);
  void CancelDestroy();
  // Leaves the copy in the effects root at its world pose and at the source's
  // world scale, so it stays put and keeps its size when the source moves or dies.
  void SaveEffect(const engine::ParticleSystem& sourceEffect);
  // Every particle system of the copy, children included, emits in this colour
  // from now on (a blood splat in the character's colour).
  void SetStartColor(glm::vec4 colour);

 private:
  friend class EffectsManager;

  SpawnedEffect(engine::SceneObject& copy, const EffectSpawnInfo& spawnInfo);
  // Cancels, marks finished and returns the copy if it still exists; once only.
  void Finish();

  engine::Ref<engine::SceneObject> _object;
  engine::Ref<engine::ParticleSystem> _effect;
  engine::Ref<ParticleContainer> _particleContainer;
  engine::RoutineHandle _destroyHandle;
  EffectSpawnInfo _spawnInfo;
  bool _isDestroyed = false;
};
