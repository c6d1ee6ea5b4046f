#include "meta/currencies/resource_handler_creator.h"

namespace Olvaren::ResourcesFramework {

engine::SceneObject& ResourceHandlerCreator::HandlersRoot() {
  // A Ref, not a pointer: it reads null once the object (or its engine) is gone.
  static engine::Ref<engine::SceneObject> root;
  if (engine::SceneObject* live = root.Get()) return *live;
  engine::SceneObject& made = engine::CreateSceneObject(HandlersRootName);
  made.GetWorld().KeepAcrossLoads(made);
  root = engine::Ref<engine::SceneObject>(&made);
  return made;
}

}  // namespace Olvaren::ResourcesFramework
