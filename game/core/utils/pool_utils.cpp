/*
 * Forwards both calls to the one PoolManager, so objects are taken from and returned to the same
 * place.
 */
#include "core/utils/pool_utils.h"

#include "presentation/pools/pool_manager.h"

engine::SceneObject* PoolUtils::GetFromPool(const PoolTemplate& objectTemplate) {
  return PoolManager::Instance().GetFromPool(objectTemplate);
}

void PoolUtils::ReturnToPool(engine::SceneObject* object) { PoolManager::Instance().ReturnToPool(object); }
