/*
 * Turns layer names into indices and masks, and applies layers to objects. The mask overloads all
 * resolve names through GetLayer, which logs an unknown one. Bad input is logged and leaves
 * objects unchanged; a missing physics world or a ray without a hit is passed over silently.
 */
#include "core/utils/layer_utills.h"

#include "engine/core/log.h"
#include "engine/physics/physics.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

int LayerUtills::GetLayer(std::string_view layerName) {
  const int layer = engine::Layers::NameToLayer(layerName);
  if (layer < 0) engine::LogError("LayerUtills: no layer named \"" + std::string(layerName) + "\"");
  return layer;
}

std::string LayerUtills::GetLayer(int layerIndex) {
  if (!engine::Layers::IsValid(layerIndex)) {
    engine::LogError("LayerUtills: layer index " + std::to_string(layerIndex) + " is outside 0..31");
    return {};
  }
  return std::string(engine::Layers::LayerToName(layerIndex));
}

engine::LayerMask LayerUtills::GetLayerMask(std::string_view layerName) {
  // Views the parameter as a span of one, which is valid because the parameter outlives the call.
  return GetLayerMask(std::span<const std::string_view>(&layerName, 1));
}

engine::LayerMask LayerUtills::GetLayerMask(std::span<const std::string_view> layerNames) {
  engine::LayerMask mask = 0;
  for (std::string_view name : layerNames) {
    const int layer = GetLayer(name);
    // An unknown name comes back as -1, which has no bit, so it is skipped and the other names
    // still count.
    if (layer >= 0) mask |= engine::Layers::Bit(layer);
  }
  return mask;
}

void LayerUtills::SetLayerRecursively(engine::SceneObject& object, int layerNumber) {
  // Checked before the walk, so a bad index cannot leave the hierarchy half changed.
  if (!engine::Layers::IsValid(layerNumber)) {
    engine::LogError("LayerUtills: layer " + std::to_string(layerNumber) + " is outside 0..31, " + object.Name() +
                     " keeps its layers");
    return;
  }
  object.VisitHierarchy(true, [&](engine::SceneObject& o) {
    o.SetLayer(layerNumber);
    return true;
  });
}

void LayerUtills::LocateToNearestLayer(engine::Transform& transform, glm::vec3 pointPosition, engine::LayerMask mask) {
  constexpr float kRayStartHeight = 1.0f;
  constexpr float kRayLength = 100.0f;
  constexpr float kStandOffHeight = 0.1f;
  engine::PhysicsWorld* physics = engine::PhysicsWorld::Current();
  if (!physics) return;
  engine::RaycastHit hit;
  // Starting above the point lets the ray meet ground at the point's own height. For a point at y
  // = 5 the ray runs from 6 to -94; a hit at 3 puts the transform at 3.1.
  const glm::vec3 origin = pointPosition + glm::vec3(0.0f, kRayStartHeight, 0.0f);
  if (!physics->RayCast(origin, glm::vec3(0.0f, -1.0f, 0.0f), &hit, kRayLength, mask)) return;
  transform.SetPosition({pointPosition.x, hit.point.y + kStandOffHeight, pointPosition.z});
}
