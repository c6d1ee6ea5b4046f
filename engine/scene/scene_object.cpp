/*
 * Holds an object's own flags and components, and works out its hierarchy state by walking the
 * Transform parents at each call. Changes of activation, components or parent are passed to the
 * World, which wakes, enables or disables the components they affect.
 */
#include "engine/scene/scene_object.h"

#include "engine/scene/world.h"

namespace engine {

SceneObject::SceneObject(World& world, std::string name) : world_(&world), name_(std::move(name)), transform_(*this) {}

SceneObject::~SceneObject() = default;

bool SceneObject::ActiveInHierarchy() const {
  for (const Transform* t = &transform_; t; t = t->Parent()) {
    if (!t->GetSceneObject().activeSelf_) return false;
  }
  return true;
}

bool SceneObject::IsDestroyRequested() const {
  for (const Transform* t = &transform_; t; t = t->Parent()) {
    if (t->GetSceneObject().destroyRequested_) return true;
  }
  return false;
}

bool SceneObject::IsDying() const {
  for (const Transform* t = &transform_; t; t = t->Parent()) {
    if (t->GetSceneObject().dying_) return true;
  }
  return false;
}

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  // The flag must already be changed here, because the refresh reads it back through
  // ActiveInHierarchy.
  world_->RefreshActivation(*this);
}

Component& SceneObject::AddComponent(std::unique_ptr<Component> component) {
  Component& ref = *component;
  // Owner and list entry are set before the World is told, since it may run Awake and OnEnable at
  // once and those can use the object.
  ref.object_ = this;
  components_.push_back(std::move(component));
  world_->OnComponentAdded(ref);
  return ref;
}

Component* SceneObject::GetComponent(const TypeInfo& type) const {
  for (const auto& c : components_) {
    if (!c->destroyed_ && c->Type().IsA(type)) return c.get();
  }
  return nullptr;
}

Component* SceneObject::GetComponent(std::string_view className) const {
  const TypeInfo* type = TypeRegistry::Get().Find(className);
  return type ? GetComponent(*type) : nullptr;
}

void SceneObject::OnParentChanged() { world_->OnParentChanged(*this); }

int SceneObject::RootIndex() const { return world_->RootIndex(*this); }

}  // namespace engine
