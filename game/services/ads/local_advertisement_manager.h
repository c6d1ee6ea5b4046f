#pragma once
#include "services/ads/advertisement_manager.h"

// The game's advertisement manager: interstitials count the player's completed levels.
class LocalAdvertisementManager final : public AdvertisementManager {
  ENGINE_TYPE(LocalAdvertisementManager)

 protected:
  int CompletedLevelsCount() const override;
};
