#include "core/utils/layer_names.h"

#include "engine/core/log.h"
#include "engine/scene/layers.h"

namespace {

// Game layers start at 8 and leave the low slots to the engine's own layers.
// Templates store layers by index, so these numbers are part of the content.
bool NameGameLayers() {
  bool ok = true;
  ok &= engine::Layers::SetLayerName(8, LayerNames::EnemyRagdoll);
  ok &= engine::Layers::SetLayerName(9, LayerNames::PlayerRagdoll);
  ok &= engine::Layers::SetLayerName(10, LayerNames::PlayerCharacter);
  ok &= engine::Layers::SetLayerName(11, LayerNames::EnemyCharacter);
  if (!ok) engine::LogError("LayerNames: a game layer clashes with a layer already named");
  return ok;
}

[[maybe_unused]] const bool gameLayersNamed = NameGameLayers();

}  // namespace
