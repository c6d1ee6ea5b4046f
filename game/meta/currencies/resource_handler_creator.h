#pragma once
// A home for resource handlers made outside the singleton accessor (tools,
// demonstrations): one object that survives scene changes, one handler of each
// type on it. A handler got this way is not initialised, so it holds no saved
// data and does not save; the game reaches handlers through T::Instance().
#include "engine/scene/scene.h"

namespace Olvaren::ResourcesFramework {

class ResourceHandlerCreator {
 public:
  static constexpr const char* HandlersRootName = "ResourceHandlers";

  // Made on first use in the running world, and again if it was destroyed.
  static engine::SceneObject& HandlersRoot();

  template <class THandler>
  static THandler& GetHandler() {
    engine::SceneObject& root = HandlersRoot();
    if (THandler* existing = root.GetComponent<THandler>()) return *existing;
    return root.AddComponent<THandler>();
  }
};

}  // namespace Olvaren::ResourcesFramework
