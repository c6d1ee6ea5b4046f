#include "presentation/pools/pool_manager.h"

#include "engine/core/log.h"

ENGINE_DEFINE_TYPE(PoolManager, engine::Component)

engine::SceneObject* PoolManager::GetFromPool(const PoolTemplate& objectTemplate) {
  return GetFromPool(objectTemplate, glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f), nullptr);
}

engine::SceneObject* PoolManager::GetFromPool(const PoolTemplate& objectTemplate, engine::Transform* parent) {
  return GetFromPool(objectTemplate, glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f), parent);
}

engine::SceneObject* PoolManager::GetFromPool(const PoolTemplate& objectTemplate, glm::vec3 position) {
  return GetFromPool(objectTemplate, position, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), nullptr);
}

engine::SceneObject* PoolManager::GetFromPool(const PoolTemplate& objectTemplate, glm::vec3 position,
                                              glm::quat rotation, engine::Transform* parent) {
  engine::SceneObject* taken = PoolForObject(objectTemplate).AvailableObject();
  if (taken == nullptr) return nullptr;
  engine::Transform& transform = taken->GetTransform();
  transform.SetPosition(position);
  transform.SetRotation(rotation);
  transform.SetParent(parent);
  return taken;
}

void PoolManager::ReturnToPool(engine::SceneObject* object) {
  if (object == nullptr || object->IsDestroyRequested()) return;
  PoolForObject(*object).ReturnObject(*object);
}

void PoolManager::InitializePoolForObject(const PoolTemplate& objectTemplate, int count) {
  PoolForObject(objectTemplate).Initialize(count);
}

ObjectsPool& PoolManager::PoolForObject(const PoolTemplate& objectTemplate) {
  const std::string& key = objectTemplate.BaseName();
  auto found = _objectsPools.find(key);
  if (found != _objectsPools.end()) {
    ObjectsPool* pool = found->second.Get();
    if (pool != nullptr && pool->HasTemplate()) return *pool;
    // Pools are never removed on purpose; one destroyed elsewhere is rebuilt
    // rather than leaving the game without copies.
    engine::LogWarning(key + "Pool lost its template; copying " + key + " again");
    if (pool != nullptr) {
      pool->Initialize(objectTemplate);
      return *pool;
    }
  }
  engine::SceneObject& poolObject = GetSceneObject().GetWorld().CreateObject(key + "Pool", &GetTransform());
  poolObject.SetActive(false);
  ObjectsPool& pool = poolObject.AddComponent<ObjectsPool>();
  pool.Initialize(objectTemplate);
  _objectsPools[key] = engine::Ref<ObjectsPool>(pool);
  return pool;
}
