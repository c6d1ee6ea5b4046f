#pragma once
#include "engine/assets/data_asset.h"

// The game's tuning values; authored at "Data/GameSettings".
class GameSettings : public engine::DataAsset {
  ENGINE_TYPE(GameSettings)
};
