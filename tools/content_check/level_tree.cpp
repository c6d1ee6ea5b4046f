/*
 * Answers questions about a prototype tree by climbing parent links from an object towards the
 * root, changing nothing on the way.
 */
#include "level_tree.h"

#include "engine/scene/component.h"

namespace content_check {

bool IsAuthoredActive(const engine::SceneObject& object) {
  // Stops at the object without a parent, so the root's own flag is never read and the root itself
  // counts as active. One inactive ancestor below it is enough for false.
  for (const engine::Transform* t = &object.GetTransform(); t->Parent(); t = t->Parent()) {
    if (!t->GetSceneObject().ActiveSelf()) return false;
  }
  return true;
}

const engine::SceneObject* SceneObjectOf(const engine::Object* object) {
  if (const auto* scene = dynamic_cast<const engine::SceneObject*>(object)) return scene;
  if (const auto* component = dynamic_cast<const engine::Component*>(object)) return &component->GetSceneObject();
  return nullptr;
}

// Compares by identity, not by name. Null, or an object that is neither a scene object nor a
// component, is inside nothing.
bool IsInside(const engine::Object* object, const engine::SceneObject& root) {
  const engine::SceneObject* scene = SceneObjectOf(object);
  for (const engine::Transform* t = scene ? &scene->GetTransform() : nullptr; t; t = t->Parent()) {
    if (&t->GetSceneObject() == &root) return true;
  }
  return false;
}

}  // namespace content_check
