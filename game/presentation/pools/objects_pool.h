#pragma once
// One pool: its own switched-off copy of the template and the copies waiting to
// be reused. A taken copy leaves an empty slot, filled by the next return.
//
// The pool object itself stays switched off, so neither the template copy nor a
// stored copy wakes (Awake, OnEnable, particles playing) while it sits here; a
// taken copy is switched on and wakes once it is moved out from under the pool.
// Copies destroyed elsewhere read as empty slots and are never handed out.
#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "presentation/pools/pool_template.h"

class ObjectsPool : public engine::Component {
  ENGINE_TYPE(ObjectsPool)

 public:
  // Keeps the first template: a pool that has one warns and ignores another.
  void Initialize(const PoolTemplate& objectTemplate);
  // Pre-fills: `count` new copies, each returned into the pool.
  void Initialize(int count);
  // A stored copy, or a new one; switched on. Null, with an error, only when the
  // pool has nothing stored and no template to copy.
  engine::SceneObject* AvailableObject();
  // Switched off and moved under the pool. An object already stored here is left
  // alone with a warning; one being destroyed is ignored.
  void ReturnObject(engine::SceneObject& object);

  // False before Initialize, or once the template copy was destroyed elsewhere.
  bool HasTemplate() const { return static_cast<bool>(_targetObject); }

 private:
  engine::SceneObject* NewCopy();

  engine::Ref<engine::SceneObject> _targetObject;
  std::vector<engine::Ref<engine::SceneObject>> _availableObjects;
};
