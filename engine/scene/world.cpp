#include "engine/scene/world.h"

#include <algorithm>

#include "engine/time/time.h"

namespace engine {

World::World(const Time& time) : time_(time) {}

World::~World() { TearDown(); }

void World::TearDown() {
  // Run the destruction steps of everything still alive, roots last to first.
  // Whatever an OnDestroy creates now is never woken, so it cannot spawn more.
  tearingDown_ = true;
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
    if (object->Name() != name || object->IsDestroyRequested()) continue;
    if (includeInactive || object->ActiveInHierarchy()) return object.get();
  }
  return nullptr;
}

void World::Destroy(SceneObject& object, float delay) {
  if (delay > 0.0f) {
    timedDestroy_.push_back({object.GetHandle(), time_.TimeSinceStart() + delay});
    return;
  }
  // Only the object is marked: its children read the mark through their parents,
  // so a child moved out before the end of the frame lives on.
  if (object.IsDestroyRequested()) return;
  object.destroyRequested_ = true;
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
  // Nothing wakes or re-enables on its way out: a dying hierarchy or a world
  // being torn down only runs the steps of what was already running.
  const bool blocked = tearingDown_ || object.IsDying();
  const bool activeInHierarchy = object.ActiveInHierarchy();
  if (activeInHierarchy && !component.awoken_ && !blocked) {
    component.awoken_ = true;
    component.Awake();
  }
  // Awake may have changed what we read above.
  const bool shouldRun =
      !blocked && component.awoken_ && !component.destroyed_ && component.enabled_ && object.ActiveInHierarchy();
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
  // Disabling a component leaves its routines running; an inactive object stops
  // them, whether or not the component was enabled.
  if (listener_ && !object.ActiveInHierarchy()) listener_->OnComponentDeactivated(component);
}

void World::Deactivate(Component& component) {
  component.live_ = false;
  component.OnDisable();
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
  // OnDisable and OnDestroy may add components or children to the dying
  // hierarchy; they are never woken and go too, so go round until a pass finds
  // nothing new. Everything seen once dies, even if an OnDestroy moves it out.
  std::vector<SceneObject*> doomed;
  for (bool changed = true; changed;) {
    changed = false;
    std::vector<SceneObject*> hierarchy;
    object.VisitHierarchy(true, [&](SceneObject& o) {
      o.dying_ = true;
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
        changed = true;
        c.destroyed_ = true;
        if (c.awoken_) c.OnDestroy();
        if (listener_) listener_->OnComponentDestroyed(c);
      }
    }
    doomed.insert(doomed.end(), hierarchy.begin(), hierarchy.end());
  }
  std::sort(doomed.begin(), doomed.end());
  doomed.erase(std::unique(doomed.begin(), doomed.end()), doomed.end());
  auto isDoomed = [&](const SceneObject* o) { return std::binary_search(doomed.begin(), doomed.end(), o); };
  for (SceneObject* o : doomed) {
    // Nothing outside may keep a pointer into the freed objects, nor they into a survivor.
    Transform* parent = o->GetTransform().Parent();
    if (parent && !isDoomed(&parent->GetSceneObject())) o->GetTransform().SetParent(nullptr, false);
    for (Transform* child : std::vector<Transform*>(o->GetTransform().Children())) {
      if (!isDoomed(&child->GetSceneObject())) child->SetParent(nullptr, true);
    }
  }
  std::erase_if(roots_, isDoomed);
  walkDirty_ = true;
  RemoveDestroyedFromWalk();
  std::erase_if(objects_, [&](const auto& p) { return isDoomed(p.get()); });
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
