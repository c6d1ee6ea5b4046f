/*
 * Turns a window point into a physics ray through the camera on the same object, and lists a
 * world's usable raycasters so that a caller can try the front camera first.
 */
#include "engine/ui/physics_raycaster.h"

#include <algorithm>

#include "engine/assets/field_visitor.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_rect.h"

namespace engine {

ENGINE_DEFINE_TYPE(PhysicsRaycaster, Component)

bool PhysicsRaycaster::Raycast(glm::vec2 windowPoint, RaycastHit& hit) const {
  const Camera* camera = GetSceneObject().GetComponent<Camera>();
  PhysicsWorld* physics = PhysicsWorld::Current();
  if (!camera || !physics) return false;
  const glm::vec4 view = camera->PixelRect();
  // With a view 400 wide from x 0, a point at x 500 is refused before any ray is built.
  if (!UiRect::FromPositionSize({view.x, view.y}, {view.z, view.w}).Contains(windowPoint)) return false;
  const Ray ray = camera->ScreenPointToRay(windowPoint);
  // Both masks must hold a collider's layer: 0b0110 and 0b0011 leave 0b0010.
  return physics->RayCast(ray.origin, ray.direction, &hit, maxDistance_, eventMask_ & camera->CullingMask());
}

std::vector<PhysicsRaycaster*> PhysicsRaycaster::InDrawingOrderFrontFirst(World& world) {
  std::vector<PhysicsRaycaster*> found = world.FindObjectsOfType<PhysicsRaycaster>();
  // Must run before the sort, whose comparison uses each camera without a null check.
  std::erase_if(found, [](const PhysicsRaycaster* r) {
    const Camera* camera = r->GetSceneObject().GetComponent<Camera>();
    return !r->IsActiveAndEnabled() || !camera || !camera->IsActiveAndEnabled();
  });
  // Higher depth goes first; equal depths keep the order they were found in.
  std::stable_sort(found.begin(), found.end(), [](const PhysicsRaycaster* a, const PhysicsRaycaster* b) {
    return a->GetSceneObject().GetComponent<Camera>()->Depth() > b->GetSceneObject().GetComponent<Camera>()->Depth();
  });
  return found;
}

void PhysicsRaycaster::Reflect(FieldVisitor& v) {
  Component::Reflect(v);
  v.Field("_eventMask", eventMask_);
  v.Field("_maxDistance", maxDistance_);
}

}  // namespace engine
