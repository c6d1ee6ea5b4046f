#pragma once
// Spawns pooled copies of authored source effects and returns them to their
// pools after their lifetime. Effects that must outlive their source are kept
// under the effects root: the game container's spawn root when there is one as
// this manager comes up, else this manager's own object.
#include <memory>

#include "core/scene_singleton.h"
#include "presentation/effects/effect_spawn_info.h"
#include "presentation/effects/spawned_effect.h"

class EffectsManager : public SceneSingleton<EffectsManager> {
  ENGINE_TYPE(EffectsManager)

 public:
  void Initialize() override;

  // Falls back to this manager's object should the spawn root be destroyed.
  engine::Transform& DefaultTransform() const;

  // Null, with the warning "Can't find effect", when the info has no source.
  std::shared_ptr<SpawnedEffect> PlayEffect(const EffectSpawnInfo& info);
  // Cancels the pending return and returns the copy now; a finished effect is left alone.
  void DestroyEffect(const std::shared_ptr<SpawnedEffect>& effect);
  // Returns the copy if it still exists; a finished effect is left alone.
  static void DestroyPermanently(const std::shared_ptr<SpawnedEffect>& effect);

 private:
  engine::Ref<engine::SceneObject> _defaultTransform;
};
