#pragma once
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/scene/layers.h"

namespace engine {
class SceneObject;
class Transform;
}

// Layer lookups by name for the game's code. Unknown names and indices are
// reported once per call and give an empty result.
class LayerUtills {
 public:
  // -1 for an unknown name.
  static int GetLayer(std::string_view layerName);
  // Empty for an index outside 0..31 or an unnamed layer.
  static std::string GetLayer(int layerIndex);
  static engine::LayerMask GetLayerMask(std::string_view layerName);
  static engine::LayerMask GetLayerMask(std::span<const std::string_view> layerNames);
  static engine::LayerMask GetLayerMask(std::initializer_list<std::string_view> layerNames) {
    return GetLayerMask(std::span<const std::string_view>(layerNames.begin(), layerNames.size()));
  }

  // The object and every descendant, inactive ones included.
  static void SetLayerRecursively(engine::SceneObject& object, int layerNumber);

  // Drops the transform onto whatever in `mask` lies below the point: a ray from
  // 1 unit above, at most 100 units down; on a hit the transform stands 0.1 above
  // it at the point's x and z. Without a hit (or without physics) it stays put.
  static void LocateToNearestLayer(engine::Transform& transform, glm::vec3 pointPosition, engine::LayerMask mask);

  // True when the layer's bit is already in the mask.
  static bool Contains(engine::LayerMask mask, int layer) { return (mask | engine::Layers::Bit(layer)) == mask; }
};
