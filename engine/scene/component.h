#pragma once
// A behaviour attached to a SceneObject. The World calls the life-cycle steps:
//   Awake        once, when the object is first active in the hierarchy
//   OnEnable     each time the component becomes enabled and active
//   Start        once, before the component's first Update
//   FixedUpdate  each fixed step; Update and LateUpdate each frame
//   OnDisable    each time it stops being enabled and active (also before OnDestroy)
//   OnDestroy    once, when destruction is carried out at the end of the frame
// Components are owned by their SceneObject; hold Ref<T> across frames, never T*.
#include <string>

#include "engine/core/reflected.h"
#include "engine/time/routine.h"

namespace engine {

class SceneObject;
class Transform;
class World;
class Collider;   // engine/physics
struct Collision;  // engine/physics

class Component : public Reflected {
 public:
  ~Component() override = default;

  static const TypeInfo& StaticType();
  const TypeInfo& Type() const override { return StaticType(); }

  SceneObject& GetSceneObject() const { return *object_; }
  Transform& GetTransform() const;
  const std::string& Name() const;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const { return live_; }
  bool IsDestroyRequested() const;

  // Routines run on this component's behalf; they end when its object goes inactive
  // or it is destroyed. Disabling the component alone leaves them running.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}
  virtual void OnCollisionExit(const Collision& /*collision*/) {}

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void FixedUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  friend class SceneObject;
  friend class World;

  SceneObject* object_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool live_ = false;  // OnEnable ran and OnDisable has not since
  bool started_ = false;
  bool startQueued_ = false;
  bool destroyRequested_ = false;
  bool destroyed_ = false;
};

}  // namespace engine
