/*
 * Both overloads end in EffectsManager::PlayEffect. A null spawner becomes a default
 * EffectSpawnInfo, so the manager deals with that case too.
 */
#include "core/utils/effects_utils.h"

#include "presentation/effects/effect_spawner.h"
#include "presentation/effects/effects_manager.h"

std::shared_ptr<SpawnedEffect> EffectsUtils::Spawn(const EffectSpawner* spawner) {
  return Spawn(spawner ? spawner->Info() : EffectSpawnInfo{});
}

std::shared_ptr<SpawnedEffect> EffectsUtils::Spawn(const EffectSpawnInfo& info) {
  return EffectsManager::Instance().PlayEffect(info);
}
