/*
 * Copies an object tree in two passes that share one TreeCopy. CopyObject first walks the
 * original, making each object and component and noting the pairs in remap_ and components_. Run
 * then copies the fields of the noted components and redirects their references, which works only
 * once the whole tree has its counterparts. The pairs belong to a single run, so each entry point
 * makes a fresh TreeCopy.
 */
#include "engine/assets/instantiate.h"

#include <typeinfo>
#include <vector>

#include "engine/assets/field_copy.h"
#include "engine/assets/template.h"
#include "engine/core/log.h"
#include "engine/scene/engine.h"

namespace engine {
namespace {

class TreeCopy {
 public:
  explicit TreeCopy(World& world) : world_(world) {}

  SceneObject& Run(SceneObject& original, Transform* parent, bool active) {
    SceneObject& root = world_.CreateObject(original.Name() + "(Clone)", parent);
    root.SetActive(false);
    CopyObject(original, root);
    // Starts after the entire tree exists, so a component may refer to one that is created later
    // in the walk and still find its counterpart in remap_.
    for (const auto& [from, to] : components_) {
      if (!copier_.Copy(*from, *to)) {
        LogError("Can't copy the fields of " + from->Type().name + " on " + from->Name() +
                 ": its Reflect lists different fields on the copy");
      }
      // Runs after a failed copy too, so references that did get across are still redirected.
      RemapReferences(*to, remap_);
    }
    root.SetActive(active);
    return root;
  }

 private:
  void CopyObject(SceneObject& original, SceneObject& copy) {
    remap_.Add(original, copy);
    copy.SetLayer(original.Layer());
    Transform& from = original.GetTransform();
    Transform& to = copy.GetTransform();
    to.SetLocalPosition(from.LocalPosition());
    to.SetLocalRotation(from.LocalRotation());
    to.SetLocalScale(from.LocalScale());
    for (const auto& component : original.Components()) CopyComponent(*component, copy);
    for (Transform* child : from.Children()) {
      SceneObject& source = child->GetSceneObject();
      SceneObject& made = world_.CreateObject(source.Name(), &to);
      made.SetActive(source.ActiveSelf());
      CopyObject(source, made);
    }
  }

  void CopyComponent(Component& original, SceneObject& copy) {
    const TypeInfo& type = original.Type();
    std::unique_ptr<Reflected> made = type.create ? type.create() : nullptr;
    // A class without its own ENGINE_TYPE reports its base's type; copying that would slice it.
    const Reflected* madeObject = made.get();
    // Nothing is noted for a skipped component, and the rest of the tree is still copied.
    if (!madeObject || typeid(*madeObject) != typeid(original)) {
      LogError("Can't copy a component of " + original.Name() + ": its class is not registered as " + type.name +
               " (ENGINE_TYPE missing?); skipped");
      return;
    }
    // The typeid match proves that the new object is a Component, so the downcast holds; release
    // passes ownership on.
    Component& added = copy.AddComponent(std::unique_ptr<Component>(static_cast<Component*>(made.release())));
    added.SetEnabled(original.Enabled());
    remap_.Add(original, added);
    components_.push_back({&original, &added});
  }

  World& world_;
  ObjectRemap remap_;
  FieldCopier copier_;
  std::vector<std::pair<Component*, Component*>> components_;
};

}  // namespace

SceneObject& Instantiate(const Template& source, Transform* parent) {
  return TreeCopy(Engine::Current().GetWorld()).Run(*source.root_, parent, source.rootActive_);
}

SceneObject& InstantiateIn(World& world, const Template& source, Transform* parent) {
  return TreeCopy(world).Run(*source.root_, parent, source.rootActive_);
}

// Takes the original's own flag, so a copy of an inactive object stays inactive.
SceneObject& Instantiate(SceneObject& original, Transform* parent) {
  return TreeCopy(Engine::Current().GetWorld()).Run(original, parent, original.ActiveSelf());
}

}  // namespace engine
