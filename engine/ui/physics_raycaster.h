#pragma once
// Lets pointer presses that miss the interface reach 3D colliders. On a camera's
// object, it casts each such press through that camera into the physics world;
// the hit collider's object, or its nearest parent with a handler, gets the same
// down, up, click and drag calls the interface's controls get (pointer_handlers.h).
// The interface still comes first: a press over any raycast target never gets here.
#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/raycast_hit.h"
#include "engine/scene/component.h"

namespace engine {

class World;

class PhysicsRaycaster final : public Component {
  ENGINE_TYPE(PhysicsRaycaster)
 public:
  LayerMask EventMask() const { return eventMask_; }
  void SetEventMask(LayerMask mask) { eventMask_ = mask; }
  float MaxDistance() const { return maxDistance_; }  // metres along the ray
  void SetMaxDistance(float metres) { maxDistance_ = metres; }

  // The nearest collider under a window point inside this camera's view, or false.
  bool Raycast(glm::vec2 windowPoint, RaycastHit& hit) const;
  // Enabled raycasters of a world whose object has a camera, front camera first.
  static std::vector<PhysicsRaycaster*> InDrawingOrderFrontFirst(World& world);

  void Reflect(FieldVisitor& v) override;

 private:
  LayerMask eventMask_ = kAllLayers;
  float maxDistance_ = 1000.0f;
};

}  // namespace engine
