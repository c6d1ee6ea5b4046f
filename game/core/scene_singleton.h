#pragma once
// SceneSingleton<T>: the one T component of the run, found or made on the first
// call of Instance():
//   1. the scene object named after T's registered class name (inactive ones too);
//   2. else a copy of the template "Prefabs/" + class name;
//   3. else a bare object of that name with a fresh T.
// The T component (a subclass counts) is taken, its object kept across loads,
// and Initialize runs once. The holder is a Ref: should the object be destroyed
// anyway, the next Instance() logs it and makes a new one instead of handing out
// a dangling pointer. Lifetime: see singleton_lifetime.h.
#include <string>
#include <string_view>

#include "core/i_initable.h"
#include "core/singleton_lifetime.h"
#include "engine/core/log.h"
#include "engine/scene/scene.h"

namespace scene_singleton_detail {

inline constexpr std::string_view kResourcesPath = "Prefabs/";

struct FoundObject {
  engine::SceneObject* object = nullptr;
  bool authored = false;  // found in the scene or copied from a template
};

// Steps 1 to 3 above, up to the object; the caller adds the component.
FoundObject FindOrCreateObject(const std::string& className);

}  // namespace scene_singleton_detail

template <class T>
class SceneSingleton : public engine::Component, public IInitable {
 public:
  static constexpr std::string_view ResourcesPath = scene_singleton_detail::kResourcesPath;

  void Initialize() override {}
  virtual void DummyCall() {}

  static T& Instance() {
    if (T* live = instance.Get()) return *live;
    return Create();
  }
  // The live instance, or null; never makes one (for use from destructors).
  static T* ExistingInstance() { return instance.Get(); }

 private:
  static T& Create() {
    const std::string& className = T::StaticType().name;
    if (wasCreated) engine::LogWarning(className + " was destroyed; making a new one");
    const auto found = scene_singleton_detail::FindOrCreateObject(className);
    engine::SceneObject& object = *found.object;
    T* component = object.template GetComponent<T>();
    if (component == nullptr) {
      if (found.authored) engine::LogError("Scene object " + object.Name() + " has no " + className + "; adding one");
      component = &object.template AddComponent<T>();
    }
    object.GetWorld().KeepAcrossLoads(object);
    // Stored before Initialize, so an Initialize that reaches Instance() gets this one.
    instance = engine::Ref<T>(component);
    if (!wasCreated) ResetWhenEngineStops([] {
        instance.Reset();
        wasCreated = false;
      });
    wasCreated = true;
    static_cast<IInitable&>(*component).Initialize();
    return *component;
  }

  static inline engine::Ref<T> instance;
  static inline bool wasCreated = false;
};
