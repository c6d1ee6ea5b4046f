/*
 * Lets callers take and return pooled objects while including only the template header, not the
 * manager's.
 */
#pragma once
// Shortcuts to PoolManager::Instance().
#include "presentation/pools/pool_template.h"

namespace engine {
class SceneObject;
}

class PoolUtils {
 public:
  static engine::SceneObject* GetFromPool(const PoolTemplate& objectTemplate);
  static void ReturnToPool(engine::SceneObject* object);
};
