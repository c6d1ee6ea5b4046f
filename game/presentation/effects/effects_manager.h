#pragma once
// Spawns pooled copies of authored source effects and returns them to their
// pools after their lifetime. Effects that must outlive their source are kept
// under the effects root: the game container's spawn root (the current level's
// while there is one), else this manager's own object. The root is asked for at
// each use, as the level's root goes with the level.
#include <memory>

#include "core/scene_singleton.h"
#include "presentation/effects/effect_spawn_info.h"
#include "presentation/effects/spawned_effect.h"

class EffectsManager : public SceneSingleton<EffectsManager> {
  ENGINE_TYPE(EffectsManager)

 public:
  // Falls back to this manager's object while no spawn root is there.
  engine::Transform& DefaultTransform();

  // Null, with the warning "Can't find effect", when the info has no source.
  std::shared_ptr<SpawnedEffect> PlayEffect(const EffectSpawnInfo& info);
  // Cancels the pending return and returns the copy now; a finished effect is left alone.
  void DestroyEffect(const std::shared_ptr<SpawnedEffect>& effect);
  // Returns the copy if it still exists; a finished effect is left alone.
  static void DestroyPermanently(const std::shared_ptr<SpawnedEffect>& effect);
};
