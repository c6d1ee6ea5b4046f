#include "engine/scene/world.h"

#include <algorithm>

#include "engine/time/time.h"

namespace engine {

World::World(const Time& time) : time_(time) {}

World::~World() {
  // Run the destruction steps of everything still alive, roots last to first.
  while (!roots_.empty()) DestroyNow(*roots_.back());
  RemoveDestroyedFromWalk();
}

SceneObject& World::CreateObject(std::string name, Transform* parent) {
  objects_.push_back(std::make_unique<SceneObject>(*this, std::move(name)));
  SceneObject& object = *objects_.back();
  roots_.push_back(&object);
  if (parent) object.GetTransform().SetParent(parent, false);
  return object;
}

SceneObject* World::Find(std::string_view name, bool includeInactive) const {
  for (const auto& object : objects_) {
    if (object->destroyRequested_ || object->Name() != name) continue;
    if (includeInactive || object->ActiveInHierarchy()) return object.get();
  }
  return nullptr;
}

void World::Destroy(SceneObject& object, float delay) {
  if (delay > 0.0f) {
    timedDestroy_.push_back({object.GetHandle(), time_.TimeSinceStart() + delay});
    return;
  }
  if (object.destroyRequested_) return;
  object.VisitHierarchy(true, [](SceneObject& o) {
    o.destroyRequested_ = true;
    return true;
  });
  pendingDestroy_.push_back(object.GetHandle());
}

void World::Destroy(Component& component, float delay) {
  if (delay > 0.0f) {
    timedDestroy_.push_back({component.GetHandle(), time_.TimeSinceStart() + delay});
    return;
  }
  if (component.destroyRequested_) return;
  component.destroyRequested_ = true;
  pendingDestroy_.push_back(component.GetHandle());
}

void World::KeepAcrossLoads(SceneObject& object) { object.GetTransform().Root().GetSceneObject().kept_ = true; }

void World::UnloadScene() {
  for (SceneObject* root : std::vector<SceneObject*>(roots_)) {
    if (!root->kept_) Destroy(*root);
  }
}

void World::OnComponentAdded(Component& component) {
  components_.push_back(&component);
  RefreshComponent(component);
}

void World::RefreshActivation(SceneObject& object) {
  // Index loops: a step may add components or children while we walk.
  for (size_t i = 0; i < object.components_.size(); ++i) RefreshComponent(*object.components_[i]);
  const std::vector<Transform*> children = object.GetTransform().Children();
  for (Transform* child : children) RefreshActivation(child->GetSceneObject());
}

void World::RefreshComponent(Component& component) {
  if (component.destroyed_) return;
  SceneObject& object = *component.object_;
  const bool activeInHierarchy = object.ActiveInHierarchy();
  if (activeInHierarchy && !component.awoken_) {
    component.awoken_ = true;
    component.Awake();
  }
  // Awake may have changed what we read above.
  const bool shouldRun = !component.destroyed_ && component.enabled_ && object.ActiveInHierarchy();
  if (shouldRun && !component.live_) {
    component.live_ = true;
    component.OnEnable();
    if (!component.started_ && !component.startQueued_) {
      component.startQueued_ = true;
      startQueue_.push_back(component.GetHandle());
    }
  } else if (!shouldRun && component.live_) {
    Deactivate(component);
  }
}

void World::Deactivate(Component& component) {
  component.live_ = false;
  component.OnDisable();
  if (listener_) listener_->OnComponentDeactivated(component);
}

void World::RunPendingStarts() {
  // Starts may create components whose Start also belongs before this Update.
  for (size_t i = 0; i < startQueue_.size(); ++i) {
    auto* component = static_cast<Component*>(Object::Resolve(startQueue_[i]));
    if (!component) continue;
    component->startQueued_ = false;
    if (component->started_ || !component->live_) continue;
    component->started_ = true;
    component->Start();
  }
  startQueue_.clear();
}

void World::FixedUpdate() {
  const size_t count = components_.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = components_[i];
    if (c->live_ && c->started_) c->FixedUpdate();
  }
}

void World::Update() {
  RunPendingStarts();
  const size_t count = components_.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = components_[i];
    if (c->live_ && c->started_) c->Update();
  }
}

void World::LateUpdate() {
  const size_t count = components_.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = components_[i];
    if (c->live_ && c->started_) c->LateUpdate();
  }
}

void World::ApplicationPause(bool paused) {
  const size_t count = components_.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = components_[i];
    if (c->live_) c->OnApplicationPause(paused);
  }
}

void World::FlushDestroyed() {
  const double now = time_.TimeSinceStart();
  for (size_t i = 0; i < timedDestroy_.size();) {
    if (timedDestroy_[i].dueTime > now) {
      ++i;
      continue;
    }
    const Handle target = timedDestroy_[i].target;
    timedDestroy_.erase(timedDestroy_.begin() + static_cast<long>(i));
    Object* object = Object::Resolve(target);
    if (auto* sceneObject = dynamic_cast<SceneObject*>(object)) Destroy(*sceneObject);
    else if (auto* component = dynamic_cast<Component*>(object)) Destroy(*component);
  }
  // OnDestroy may request more destruction; carry that out too.
  while (!pendingDestroy_.empty()) {
    const std::vector<Handle> batch = std::move(pendingDestroy_);
    pendingDestroy_.clear();
    for (Handle handle : batch) {
      Object* object = Object::Resolve(handle);
      if (auto* sceneObject = dynamic_cast<SceneObject*>(object)) DestroyNow(*sceneObject);
      else if (auto* component = dynamic_cast<Component*>(object)) DestroyNow(*component);
    }
  }
  RemoveDestroyedFromWalk();
}

void World::DestroyNow(Component& component) {
  if (component.destroyed_) return;
  if (component.live_) Deactivate(component);
  component.destroyed_ = true;
  if (component.awoken_) component.OnDestroy();
  if (listener_) listener_->OnComponentDestroyed(component);
  walkDirty_ = true;
  RemoveDestroyedFromWalk();
  auto& owned = component.object_->components_;
  auto it = std::find_if(owned.begin(), owned.end(), [&](const auto& c) { return c.get() == &component; });
  if (it != owned.end()) owned.erase(it);
}

void World::DestroyNow(SceneObject& object) {
  std::vector<SceneObject*> hierarchy;
  object.VisitHierarchy(true, [&](SceneObject& o) {
    o.destroyRequested_ = true;
    hierarchy.push_back(&o);
    return true;
  });
  for (SceneObject* o : hierarchy) {
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component& c = *o->components_[i];
      if (c.live_) Deactivate(c);
    }
  }
  for (SceneObject* o : hierarchy) {
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component& c = *o->components_[i];
      if (c.destroyed_) continue;
      c.destroyed_ = true;
      if (c.awoken_) c.OnDestroy();
      if (listener_) listener_->OnComponentDestroyed(c);
    }
  }
  walkDirty_ = true;
  RemoveDestroyedFromWalk();
  // Children an OnDestroy added to the dying hierarchy die with it.
  hierarchy.clear();
  object.VisitHierarchy(true, [&](SceneObject& o) {
    hierarchy.push_back(&o);
    return true;
  });
  object.GetTransform().SetParent(nullptr, true);
  std::erase(roots_, &object);
  for (SceneObject* o : hierarchy) {
    for (const auto& c : o->components_) {
      if (c->destroyed_) continue;
      c->destroyed_ = true;
      if (listener_) listener_->OnComponentDestroyed(*c);
    }
  }
  walkDirty_ = true;
  RemoveDestroyedFromWalk();
  std::sort(hierarchy.begin(), hierarchy.end());
  std::erase_if(objects_, [&](const auto& p) { return std::binary_search(hierarchy.begin(), hierarchy.end(), p.get()); });
}

void World::RemoveDestroyedFromWalk() {
  if (!walkDirty_) return;
  std::erase_if(components_, [](const Component* c) { return c->destroyed_; });
  walkDirty_ = false;
}

int World::RootIndex(const SceneObject& object) const {
  auto it = std::find(roots_.begin(), roots_.end(), &object);
  return it == roots_.end() ? -1 : static_cast<int>(it - roots_.begin());
}

void World::OnParentChanged(SceneObject& object) {
  const bool isRoot = object.GetTransform().Parent() == nullptr;
  const bool listed = std::find(roots_.begin(), roots_.end(), &object) != roots_.end();
  if (isRoot && !listed) roots_.push_back(&object);
  if (!isRoot && listed) std::erase(roots_, &object);
  RefreshActivation(object);
}

}  // namespace engine
