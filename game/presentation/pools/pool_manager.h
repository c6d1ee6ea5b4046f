#pragma once
// One pool per template, each an object named base name + "Pool" under this
// manager. A copy goes back to the pool it came from; an object no pool handed
// out goes to the first pool of its base name, made from the object when there
// is none. Taken copies are placed by world pose, then parented, so they land
// where asked whatever the parent's transform.
//
// A pool of a loaded template lives for the whole run. A pool of a scene object
// (an effect source in a level, say) goes with that object: every level copy
// brings new sources, so their pools are released once the source is gone,
// stored copies and all, and a copy of theirs still out is destroyed when it
// comes home.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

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
  // Null, or an object already destroyed, does nothing.
  void ReturnToPool(engine::SceneObject* object);
  void InitializePoolForObject(const PoolTemplate& objectTemplate, int count);

  // The pools kept now, for checks.
  size_t PoolsCount() const { return _objectsPools.size(); }

 protected:
  void Update() override;

 private:
  ObjectsPool& PoolForObject(const PoolTemplate& objectTemplate);
  ObjectsPool& PoolForReturned(engine::SceneObject& object);
  // `boundToSource`: released once the template's scene object is gone.
  ObjectsPool& NewPool(const PoolTemplate& objectTemplate, bool boundToSource);
  void ReleasePoolsOfGoneSources();
  void Release(uint64_t identity);
  // A pool whose template copy was destroyed elsewhere copies `objectTemplate` again.
  static ObjectsPool* Usable(const engine::Ref<ObjectsPool>& pool, const PoolTemplate& objectTemplate);
  void RememberTaken(engine::SceneObject& copy, ObjectsPool& pool);

  struct TakenCopy {
    engine::Ref<engine::SceneObject> copy;
    engine::Ref<ObjectsPool> pool;
    bool poolReleased = false;
  };
  struct SourcePool {
    uint64_t identity;
    engine::Ref<engine::SceneObject> source;
  };

  std::unordered_map<uint64_t, engine::Ref<ObjectsPool>> _objectsPools;   // by template identity
  std::vector<SourcePool> _sourcePools;  // the pools that go with their source
  std::unordered_map<std::string, engine::Ref<ObjectsPool>> _poolsByName;  // first pool of each base name
  std::unordered_map<uint64_t, TakenCopy> _takenCopies;  // by the identity of the copy
  size_t _takenCopiesAfterSweep = 0;
};
