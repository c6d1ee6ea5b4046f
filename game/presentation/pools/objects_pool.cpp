/*
 * Keeps a switched-off template copy and a list of slots for stored copies. Taking empties the
 * first usable slot, or copies the template when there is none; returning fills the first empty
 * slot and grows the list only if all are in use. The template must be set before pre-filling, as
 * NewCopy otherwise logs an error and gives null.
 */
#include "presentation/pools/objects_pool.h"

#include <algorithm>

#include "engine/core/log.h"

ENGINE_DEFINE_TYPE(ObjectsPool, engine::Component)

namespace {

// A slot whose copy is gone, or about to go at the end of the frame, is empty.
bool IsEmpty(const engine::Ref<engine::SceneObject>& slot) {
  const engine::SceneObject* object = slot.Get();
  return object == nullptr || object->IsDestroyRequested();
}

}  // namespace

void ObjectsPool::Initialize(const PoolTemplate& objectTemplate) {
  if (HasTemplate()) {
    engine::LogWarning(Name() + " already copies " + _targetObject->Name() + "; " + objectTemplate.BaseName() +
                       " is not pooled here");
    return;
  }
  // The pool makes its own copy to work from, so later copies do not need the caller's object.
  engine::SceneObject& target = objectTemplate.Instantiate(GetTransform());
  target.SetActive(false);
  _targetObject = engine::Ref<engine::SceneObject>(target);
}

void ObjectsPool::Initialize(int count) {
  for (int i = 0; i < count; ++i) {
    engine::SceneObject* copy = NewCopy();
    // Stops at the first failure, so a missing template logs one error and not `count` of them.
    if (copy == nullptr) return;
    ReturnObject(*copy);
  }
}

engine::SceneObject* ObjectsPool::AvailableObject() {
  engine::SceneObject* taken = nullptr;
  for (engine::Ref<engine::SceneObject>& slot : _availableObjects) {
    if (IsEmpty(slot)) continue;
    taken = slot.Get();
    // Reset, not erased: taking A from [A, B] leaves [empty, B], and the next return lands in
    // front of B.
    slot.Reset();
    break;
  }
  if (taken == nullptr) taken = NewCopy();
  if (taken != nullptr) taken->SetActive(true);
  return taken;
}

void ObjectsPool::ReturnObject(engine::SceneObject& object) {
  if (object.IsDestroyRequested()) return;
  // A stored template could be handed out and changed by its taker, and later copies would be made
  // from it.
  if (_targetObject == &object) {
    engine::LogWarning(object.Name() + " is the template of " + Name() + " and can't be stored in it");
    return;
  }
  auto same = [&](const engine::Ref<engine::SceneObject>& slot) { return slot == &object; };
  // An object held in two slots would be handed to two takers at once.
  if (std::any_of(_availableObjects.begin(), _availableObjects.end(), same)) {
    engine::LogWarning(object.Name() + " is already in " + Name());
    return;
  }
  auto empty = std::find_if(_availableObjects.begin(), _availableObjects.end(), IsEmpty);
  if (empty != _availableObjects.end()) {
    *empty = engine::Ref<engine::SceneObject>(object);
  } else {
    _availableObjects.emplace_back(object);
  }
  object.SetActive(false);
  object.GetTransform().SetParent(&GetTransform());
}

engine::SceneObject* ObjectsPool::NewCopy() {
  engine::SceneObject* target = _targetObject.Get();
  if (target == nullptr) {
    engine::LogError(Name() + " has no template to copy");
    return nullptr;
  }
  PoolTemplate source(*target);
  engine::SceneObject& copy = source.Instantiate(GetTransform());
  copy.SetActive(false);
  return &copy;
}
