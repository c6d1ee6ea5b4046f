#pragma once
// A named object in the World: active flag, layer, Transform and an ordered list
// of components it owns. Created and destroyed only through the World; the
// destruction of an object takes its children and components with it.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/scene/transform.h"

namespace engine {

class World;

class SceneObject final : public Object {
 public:
  SceneObject(World& world, std::string name);
  ~SceneObject() override;

  World& GetWorld() const { return *world_; }
  Transform& GetTransform() { return transform_; }
  const Transform& GetTransform() const { return transform_; }

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  int Layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const;
  void SetActive(bool active);

  // This object's or an ancestor's destruction is due at the end of the frame.
  bool IsDestroyRequested() const;
  bool KeptAcrossLoads() const { return kept_; }

  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    AddComponent(std::move(component));
    return ref;
  }
  Component& AddComponent(std::unique_ptr<Component> component);

  // Lookups by C++ type (classes or interfaces) skip components already destroyed.
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_) {
      if (c->destroyed_) continue;
      if (auto* typed = dynamic_cast<T*>(c.get())) return typed;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> found;
    for (const auto& c : components_) {
      if (c->destroyed_) continue;
      if (auto* typed = dynamic_cast<T*>(c.get())) found.push_back(typed);
    }
    return found;
  }
  // Self first, then children depth first; inactive objects only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) {
    T* found = nullptr;
    VisitHierarchy(includeInactive, [&](SceneObject& o) {
      found = o.GetComponent<T>();
      return found == nullptr;
    });
    return found;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) {
    std::vector<T*> found;
    VisitHierarchy(includeInactive, [&](SceneObject& o) {
      for (T* c : o.GetComponents<T>()) found.push_back(c);
      return true;
    });
    return found;
  }
  // Self first, then each ancestor.
  template <class T>
  T* GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->Parent()) {
      if (T* c = t->GetSceneObject().GetComponent<T>()) return c;
    }
    return nullptr;
  }

  // By run-time class name (a subclass counts), as data and logs name classes.
  Component* GetComponent(std::string_view className) const;
  Component* GetComponent(const TypeInfo& type) const;

  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  // Walks this object and its descendants; the visitor returns false to stop.
  template <class Visitor>
  bool VisitHierarchy(bool includeInactive, Visitor&& visit) {
    if (!includeInactive && !ActiveInHierarchy()) return true;
    if (!visit(*this)) return false;
    for (Transform* child : std::vector<Transform*>(transform_.Children())) {
      if (!child->GetSceneObject().VisitHierarchy(includeInactive, visit)) return false;
    }
    return true;
  }

 private:
  friend class World;
  friend class Transform;

  void OnParentChanged();
  int RootIndex() const;
  bool IsDying() const;  // this or an ancestor is being destroyed right now

  World* world_;
  std::string name_;
  int layer_ = 0;
  bool activeSelf_ = true;
  bool destroyRequested_ = false;
  bool dying_ = false;
  bool kept_ = false;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
