#pragma once
// Queries over a template's prototype tree shared by the rules.
#include <string>
#include <vector>

#include "engine/scene/scene_object.h"

namespace content_check {

// Whether the object would be active once its template is copied: its own
// flag and its parents' below the (always inactive) prototype root.
bool IsAuthoredActive(const engine::SceneObject& object);
// Whether `object` lies in the tree under `root` (or is it).
bool IsInside(const engine::Object* object, const engine::SceneObject& root);
// The scene object a component or object stands for.
const engine::SceneObject* SceneObjectOf(const engine::Object* object);

template <class T>
std::vector<T*> ComponentsIn(engine::SceneObject& root) {
  return root.GetComponentsInChildren<T>(true);
}

}  // namespace content_check
