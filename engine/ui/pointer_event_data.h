#pragma once
// What a pointer handler is told. Positions are window pixels from the top left.
#include <glm/glm.hpp>

#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"

namespace engine {

struct PointerEventData {
  int pointerId = 0;
  glm::vec2 position{0.0f};
  glm::vec2 delta{0.0f};          // since the previous event of this pointer
  glm::vec2 pressPosition{0.0f};  // where it went down
  Ref<SceneObject> hovered;       // the raycast target under it now
  Ref<SceneObject> pressed;       // the object that took the down
  Ref<SceneObject> dragged;       // the object being dragged
  bool dragging = false;
  // Where the last press or release on a 3D collider hit it (PhysicsRaycaster), world space.
  glm::vec3 worldPosition{0.0f};
  glm::vec3 worldNormal{0.0f};
};

}  // namespace engine
