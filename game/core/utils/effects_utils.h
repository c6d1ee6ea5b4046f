#pragma once
// How the rest of the game spawns effects. Null when there is nothing to spawn
// (logged); callers must cope with that.
#include <memory>

class EffectSpawner;
class SpawnedEffect;
struct EffectSpawnInfo;

class EffectsUtils {
 public:
  // A missing spawner spawns nothing, with the same warning as a missing source.
  static std::shared_ptr<SpawnedEffect> Spawn(const EffectSpawner* spawner);
  static std::shared_ptr<SpawnedEffect> Spawn(const EffectSpawnInfo& info);
};
