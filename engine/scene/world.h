#pragma once
// The World holds every live SceneObject and drives the component life cycle.
// Changes made while it walks its components (adding, enabling, destroying) are
// safe: new components join the walk on the next frame, and destruction is only
// requested during the frame and carried out in FlushDestroyed at its end.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/scene/scene_object.h"

namespace engine {

class Time;

// Told when a component's routines must stop.
class ComponentLifecycleListener {
 public:
  virtual ~ComponentLifecycleListener() = default;
  // Its object is inactive in the hierarchy (a disabled component alone keeps them).
  virtual void OnComponentDeactivated(Component& component) = 0;
  virtual void OnComponentDestroyed(Component& component) = 0;
};

class World {
 public:
  explicit World(const Time& time);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  SceneObject& CreateObject(std::string name, Transform* parent = nullptr);

  // First object with the name, in creation order; only active ones unless asked.
  SceneObject* Find(std::string_view name, bool includeInactive = false) const;
  // Components of a type (or interface) on any object, in creation order.
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (const auto& object : objects_) {
      if (!Searchable(*object, includeInactive)) continue;
      if (T* c = object->GetComponent<T>()) return c;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> found;
    for (const auto& object : objects_) {
      if (!Searchable(*object, includeInactive)) continue;
      for (T* c : object->GetComponents<T>()) found.push_back(c);
    }
    return found;
  }

  // Carried out at the end of the frame, or once `delay` seconds of scaled time have passed.
  void Destroy(SceneObject& object, float delay = 0.0f);
  void Destroy(Component& component, float delay = 0.0f);

  // Marks the object's root to survive UnloadScene.
  void KeepAcrossLoads(SceneObject& object);
  // Requests destruction of every root object not kept across loads.
  void UnloadScene();

  const std::vector<SceneObject*>& Roots() const { return roots_; }
  size_t ObjectCount() const { return objects_.size(); }

  void SetLifecycleListener(ComponentLifecycleListener* listener) { listener_ = listener; }

  // Frame steps, called by the Engine in frame order.
  void FixedUpdate();
  void Update();  // pending Starts first
  void LateUpdate();
  void ApplicationPause(bool paused);
  void FlushDestroyed();  // timed destructions that fell due, then every pending one

 private:
  friend class SceneObject;
  friend class Component;
  friend class Engine;

  struct TimedDestroy {
    Handle target;
    double dueTime;  // scaled seconds since start
  };

  static bool Searchable(const SceneObject& object, bool includeInactive) {
    return !object.IsDestroyRequested() && (includeInactive || object.ActiveInHierarchy());
  }
  void OnComponentAdded(Component& component);
  // Destroys every object, kept ones too; OnDestroy may still reach the world.
  void TearDown();
  void RefreshActivation(SceneObject& object);
  void RefreshComponent(Component& component);
  void RunPendingStarts();
  void DestroyNow(SceneObject& object);
  void DestroyNow(Component& component);
  void Deactivate(Component& component);
  void RemoveDestroyedFromWalk();
  int RootIndex(const SceneObject& object) const;
  void OnParentChanged(SceneObject& object);

  const Time& time_;
  std::vector<std::unique_ptr<SceneObject>> objects_;
  std::vector<SceneObject*> roots_;
  std::vector<Component*> components_;  // walk order: the order components were added
  std::vector<Handle> startQueue_;
  std::vector<Handle> pendingDestroy_;
  std::vector<TimedDestroy> timedDestroy_;
  ComponentLifecycleListener* listener_ = nullptr;
  bool walkDirty_ = false;
  bool tearingDown_ = false;
};

}  // namespace engine
