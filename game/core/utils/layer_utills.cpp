#include "core/utils/layer_utills.h"

#include "engine/core/log.h"
#include "engine/scene/scene_object.h"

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
  return GetLayerMask(std::span<const std::string_view>(&layerName, 1));
}

engine::LayerMask LayerUtills::GetLayerMask(std::span<const std::string_view> layerNames) {
  engine::LayerMask mask = 0;
  for (std::string_view name : layerNames) {
    const int layer = GetLayer(name);
    if (layer >= 0) mask |= engine::Layers::Bit(layer);
  }
  return mask;
}

void LayerUtills::SetLayerRecursively(engine::SceneObject& object, int layerNumber) {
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
