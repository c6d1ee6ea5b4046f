/*
 * Finds or builds the ObjectsPool for a template, hands out placed copies and takes them back.
 * Taking looks up pools by template identity; returning looks up the copy's own identity first,
 * then its base name for objects that were not handed out here. A separate list ties pools to
 * their source objects: Update releases the pools whose source is gone and flags their copies
 * still out, which ReturnToPool then destroys.
 */
#include "presentation/pools/pool_manager.h"

#include "engine/core/log.h"

ENGINE_DEFINE_TYPE(PoolManager, engine::Component)

engine::SceneObject* PoolManager::GetFromPool(const PoolTemplate& objectTemplate) {
  // glm::quat takes w first, so this is the identity rotation.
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
  // Recorded on every take, so the return finds this very pool even when another shares its base
  // name.
  RememberTaken(*taken, pool);
  engine::Transform& transform = taken->GetTransform();
  transform.SetPosition(position);
  transform.SetRotation(rotation);
  transform.SetParent(parent);
  return taken;
}

void PoolManager::ReturnToPool(engine::SceneObject* object) {
  if (object == nullptr || object->IsDestroyRequested()) return;
  auto taken = _takenCopies.find(PoolTemplate(*object).Identity());
  // Must be caught before PoolForReturned, which could file the copy in another pool of its base
  // name or found a new pool with it.
  if (taken != _takenCopies.end() && taken->second.poolReleased) {
    _takenCopies.erase(taken);
    engine::Destroy(*object);
    return;
  }
  PoolForReturned(*object).ReturnObject(*object);
}

void PoolManager::InitializePoolForObject(const PoolTemplate& objectTemplate, int count) {
  PoolForObject(objectTemplate).Initialize(count);
}

ObjectsPool& PoolManager::PoolForObject(const PoolTemplate& objectTemplate) {
  auto found = _objectsPools.find(objectTemplate.Identity());
  if (found != _objectsPools.end()) {
    // Null means the pool object was destroyed; a new pool is then built below and replaces the
    // stale entry.
    if (ObjectsPool* pool = Usable(found->second, objectTemplate)) return *pool;
  }
  ObjectsPool& pool = NewPool(objectTemplate, objectTemplate.Object() != nullptr);
  _objectsPools[objectTemplate.Identity()] = engine::Ref<ObjectsPool>(pool);
  return pool;
}

ObjectsPool& PoolManager::PoolForReturned(engine::SceneObject& object) {
  const PoolTemplate returned(object);
  auto taken = _takenCopies.find(returned.Identity());
  if (taken != _takenCopies.end()) {
    ObjectsPool* pool = Usable(taken->second.pool, returned);
    // Erased only after its pool reference has been read, and whether or not that pool is usable,
    // since the copy is no longer out.
    _takenCopies.erase(taken);
    if (pool != nullptr) return *pool;
  }
  auto named = _poolsByName.find(returned.BaseName());
  if (named != _poolsByName.end()) {
    if (ObjectsPool* pool = Usable(named->second, returned)) return *pool;
  }
  // The stranger is stored in the pool it founds: the pool outlives it.
  return NewPool(returned, false);
}

ObjectsPool& PoolManager::NewPool(const PoolTemplate& objectTemplate, bool boundToSource) {
  const std::string& name = objectTemplate.BaseName();
  engine::SceneObject& poolObject = GetSceneObject().GetWorld().CreateObject(name + "Pool", &GetTransform());
  // Has to come before Initialize, which creates the template copy under this object; under an
  // active parent the copy could wake.
  poolObject.SetActive(false);
  ObjectsPool& pool = poolObject.AddComponent<ObjectsPool>();
  pool.Initialize(objectTemplate);
  auto named = _poolsByName.find(name);
  // Only an absent or dead entry is replaced. Two templates named "Spark" get a pool each, both
  // called "SparkPool", but the name keeps leading to the first while it lives.
  if (named == _poolsByName.end() || !named->second) _poolsByName[name] = engine::Ref<ObjectsPool>(pool);
  if (boundToSource) _sourcePools.push_back({objectTemplate.Identity(), engine::Ref<engine::SceneObject>(*objectTemplate.Object())});
  return pool;
}

void PoolManager::Update() { ReleasePoolsOfGoneSources(); }

void PoolManager::ReleasePoolsOfGoneSources() {
  // Release changes the three maps but not _sourcePools, so it can be called while this list is
  // being filtered.
  std::erase_if(_sourcePools, [this](const SourcePool& entry) {
    if (entry.source) return false;
    Release(entry.identity);
    return true;
  });
}

void PoolManager::Release(uint64_t identity) {
  auto found = _objectsPools.find(identity);
  if (found == _objectsPools.end()) return;
  ObjectsPool* pool = found->second.Get();
  _objectsPools.erase(found);
  if (pool == nullptr) return;
  // The entries are flagged, not erased: the flag is how ReturnToPool later tells these copies
  // from strangers.
  for (auto& [copyIdentity, taken] : _takenCopies) {
    if (taken.pool.Get() == pool) taken.poolReleased = true;
  }
  // Dropped before the pool is destroyed, so no returned object is led by name to a pool about to
  // go.
  std::erase_if(_poolsByName, [pool](const auto& named) { return named.second.Get() == pool; });
  engine::Destroy(pool->GetSceneObject());
}

ObjectsPool* PoolManager::Usable(const engine::Ref<ObjectsPool>& found, const PoolTemplate& objectTemplate) {
  ObjectsPool* pool = found.Get();
  // A null pool is passed through as null, which tells the caller to look elsewhere or build one.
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
