/*
 * Checks that scene objects and "Local" subclasses agree in both directions. A component whose
 * class is "Local" plus its base's name must sit on an object named after that base, and an object
 * so named must not carry the plain base. The walk starts at each template's root and recurses
 * through the children, looking types up in the registry.
 */
#include <string>
#include <string_view>

#include "engine/core/type_info.h"
#include "rules.h"

namespace content_check {
namespace {

constexpr std::string_view kLocal = "Local";

void CheckObject(const LoadedTemplate& loaded, engine::SceneObject& object, Report& report) {
  const engine::TypeRegistry& registry = engine::TypeRegistry::Get();
  for (const auto& component : object.Components()) {
    const std::string& className = component->Type().name;
    if (!className.starts_with(kLocal)) continue;
    const std::string base = className.substr(kLocal.size());
    const engine::TypeInfo* baseType = registry.Find(base);
    // The prefix alone proves nothing: a class called "LocalizedText" would leave "izedText",
    // which is skipped unless it is a registered base of that class.
    if (!baseType || !component->Type().IsA(*baseType)) continue;
    if (object.Name() != base) {
      report.Add(loaded.file, ObjectPath(object), className + " sits on an object not named " + base);
    }
  }
  // An object named after a base that has a Local subclass must carry the subclass.
  const engine::TypeInfo* local = registry.Find(std::string(kLocal) + object.Name());
  const engine::TypeInfo* base = registry.Find(object.Name());
  if (local && base && local->IsA(*base)) {
    bool carriesLocal = false;
    bool carriesBase = false;
    for (const auto& component : object.Components()) {
      // A further subclass of the local type also satisfies the rule, whereas the base must match
      // exactly. An object with neither component is not reported.
      carriesLocal = carriesLocal || component->Type().IsA(*local);
      carriesBase = carriesBase || &component->Type() == base;
    }
    if (carriesBase && !carriesLocal) {
      report.Add(loaded.file, ObjectPath(object), "carries " + base->name + " instead of " + local->name);
    }
  }
  for (engine::Transform* child : object.GetTransform().Children()) CheckObject(loaded, child->GetSceneObject(), report);
}

}  // namespace

void CheckLocalSubclassNames(const Content& content, Report& report) {
  for (const LoadedTemplate& loaded : content.Templates()) CheckObject(loaded, loaded.Root(), report);
}

}  // namespace content_check
