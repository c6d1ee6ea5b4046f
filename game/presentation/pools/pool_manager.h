#pragma once
// One pool per template base name, each an object named base name + "Pool"
// under this manager, living for the whole run. Taken copies are placed by world
// pose, then parented, so they land where asked whatever the parent's transform.
// Two different templates with the same name share the pool of the first seen.
#include <string>
#include <unordered_map>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/scene_singleton.h"
#include "presentation/pools/objects_pool.h"
#include "presentation/pools/pool_template.h"

class PoolManager : public SceneSingleton<PoolManager> {
  ENGINE_TYPE(PoolManager)

 public:
  // An active copy at the origin, unrotated, at the scene root.
  engine::SceneObject* GetFromPool(const PoolTemplate& objectTemplate);
  engine::SceneObject* GetFromPool(const PoolTemplate& objectTemplate, engine::Transform* parent);
  engine::SceneObject* GetFromPool(const PoolTemplate& objectTemplate, glm::vec3 position);
  // Null parent: the scene root. Null only if the pool can't make a copy (logged).
  engine::SceneObject* GetFromPool(const PoolTemplate& objectTemplate, glm::vec3 position, glm::quat rotation,
                                   engine::Transform* parent);
  // Into the pool of the object's own base name, made from the object when new.
  // Null, or an object already destroyed, does nothing.
  void ReturnToPool(engine::SceneObject* object);
  void InitializePoolForObject(const PoolTemplate& objectTemplate, int count);

 private:
  ObjectsPool& PoolForObject(const PoolTemplate& objectTemplate);

  std::unordered_map<std::string, engine::Ref<ObjectsPool>> _objectsPools;
};
