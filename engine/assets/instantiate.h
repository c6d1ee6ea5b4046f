#pragma once
// Copies of templates and live objects, made in the current Engine's world.
// The copy is built inactive, its fields copied and its references remapped,
// then activated, so Awake and OnEnable see every field filled in.
// References to objects and components inside the copied tree point into the
// copy; references to anything outside it, and shared assets, stay as they are.
// The root of the copy is named "<name>(Clone)" and keeps the original's local
// pose under `parent`.
#include "engine/scene/scene_object.h"

namespace engine {

class Template;
class World;

SceneObject& Instantiate(const Template& source, Transform* parent = nullptr);
SceneObject& Instantiate(SceneObject& original, Transform* parent = nullptr);
// The same copy made in `world`; a template builds the templates it nests in
// its own private world this way.
SceneObject& InstantiateIn(World& world, const Template& source, Transform* parent);

}  // namespace engine
