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
  ObjectsPool& pool = PoolForObject(objectTemplate);
  engine::SceneObject* taken = pool.AvailableObject();
  if (taken == nullptr) return nullptr;
  RememberTaken(*taken, pool);
  engine::Transform& transform = taken->GetTransform();
  transform.SetPosition(position);
  transform.SetRotation(rotation);
  transform.SetParent(parent);
  return taken;
}

void PoolManager::ReturnToPool(engine::SceneObject* object) {
  if (object == nullptr || object->IsDestroyRequested()) return;
  PoolForReturned(*object).ReturnObject(*object);
}

void PoolManager::InitializePoolForObject(const PoolTemplate& objectTemplate, int count) {
  PoolForObject(objectTemplate).Initialize(count);
}

ObjectsPool& PoolManager::PoolForObject(const PoolTemplate& objectTemplate) {
  auto found = _objectsPools.find(objectTemplate.Identity());
  if (found != _objectsPools.end()) {
    if (ObjectsPool* pool = Usable(found->second, objectTemplate)) return *pool;
  }
  ObjectsPool& pool = NewPool(objectTemplate);
  _objectsPools[objectTemplate.Identity()] = engine::Ref<ObjectsPool>(pool);
  return pool;
}

ObjectsPool& PoolManager::PoolForReturned(engine::SceneObject& object) {
  const PoolTemplate returned(object);
  auto taken = _takenCopies.find(returned.Identity());
  if (taken != _takenCopies.end()) {
    ObjectsPool* pool = Usable(taken->second.pool, returned);
    _takenCopies.erase(taken);
    if (pool != nullptr) return *pool;
  }
  auto named = _poolsByName.find(returned.BaseName());
  if (named != _poolsByName.end()) {
    if (ObjectsPool* pool = Usable(named->second, returned)) return *pool;
  }
  return NewPool(returned);
}

ObjectsPool& PoolManager::NewPool(const PoolTemplate& objectTemplate) {
  const std::string& name = objectTemplate.BaseName();
  engine::SceneObject& poolObject = GetSceneObject().GetWorld().CreateObject(name + "Pool", &GetTransform());
  poolObject.SetActive(false);
  ObjectsPool& pool = poolObject.AddComponent<ObjectsPool>();
  pool.Initialize(objectTemplate);
  auto named = _poolsByName.find(name);
  if (named == _poolsByName.end() || !named->second) _poolsByName[name] = engine::Ref<ObjectsPool>(pool);
  return pool;
}

ObjectsPool* PoolManager::Usable(const engine::Ref<ObjectsPool>& found, const PoolTemplate& objectTemplate) {
  ObjectsPool* pool = found.Get();
  if (pool == nullptr || pool->HasTemplate()) return pool;
  // Pools are never removed on purpose; one destroyed elsewhere is rebuilt
  // rather than leaving the game without copies.
  engine::LogWarning(pool->Name() + " lost its template; copying " + objectTemplate.BaseName() + " again");
  pool->Initialize(objectTemplate);
  return pool;
}

void PoolManager::RememberTaken(engine::SceneObject& copy, ObjectsPool& pool) {
  _takenCopies[PoolTemplate(copy).Identity()] = {engine::Ref<engine::SceneObject>(copy), engine::Ref<ObjectsPool>(pool)};
  // Copies destroyed elsewhere never come back; forget them once their number doubles.
  if (_takenCopies.size() < 2 * _takenCopiesAfterSweep + 64) return;
  std::erase_if(_takenCopies, [](const auto& entry) { return !entry.second.copy; });
  _takenCopiesAfterSweep = _takenCopies.size();
}
