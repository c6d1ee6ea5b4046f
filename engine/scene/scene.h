#pragma once
// The scene module: what game code includes to work with objects and components.
// Ownership: the World owns SceneObjects, a SceneObject owns its components.
// Hold Ref<T> across frames. Units: metres, seconds, degrees for Euler angles.
#include "engine/scene/component.h"
#include "engine/scene/engine.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/core/type_info.h"
#include "engine/scene/world.h"

namespace engine {

inline World& CurrentWorld() { return Engine::Current().GetWorld(); }
inline Time& CurrentTime() { return Engine::Current().GetTime(); }

inline SceneObject& CreateSceneObject(std::string name, Transform* parent = nullptr) {
  return CurrentWorld().CreateObject(std::move(name), parent);
}
inline SceneObject* FindSceneObject(std::string_view name) { return CurrentWorld().Find(name); }
inline void Destroy(SceneObject& object, float delay = 0.0f) { CurrentWorld().Destroy(object, delay); }
inline void Destroy(Component& component, float delay = 0.0f) { CurrentWorld().Destroy(component, delay); }

}  // namespace engine
