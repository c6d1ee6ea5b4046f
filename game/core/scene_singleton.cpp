/*
 * Finds, copies or makes the object that will hold a scene singleton, and tells the caller which
 * kind it got.
 */
#include "core/scene_singleton.h"

#include "engine/assets/instantiate.h"
#include "engine/assets/resources.h"
#include "engine/assets/template.h"

namespace scene_singleton_detail {

FoundObject FindOrCreateObject(const std::string& className) {
  engine::World& world = engine::Engine::Current().GetWorld();
  if (engine::SceneObject* existing = world.Find(className, true)) return {existing, true};
  if (engine::Resources* resources = engine::Resources::TryCurrent()) {
    const std::string path = std::string(kResourcesPath) + className;
    if (auto authored = resources->LoadTemplate(path)) return {&engine::Instantiate(*authored), true};
  }
  // Not authored, so the caller adds the component without logging it as missing.
  return {&world.CreateObject(className), false};
}

}  // namespace scene_singleton_detail
