#pragma once
#include "engine/scene/scene.h"

// Keeps its object (its root, with everything under it) across scene unloads.
class DontDestroySceneObject : public engine::Component {
  ENGINE_TYPE(DontDestroySceneObject)

 protected:
  void Awake() override;
};
