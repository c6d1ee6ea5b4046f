/*
 * Supplies the level count that ShowInterstitial compares with levelsCountToShowInters, read
 * afresh on each call.
 */
#include "services/ads/local_advertisement_manager.h"

#include "core/statistics_manager.h"

ENGINE_DEFINE_TYPE(LocalAdvertisementManager, AdvertisementManager)

int LocalAdvertisementManager::CompletedLevelsCount() const {
  return StatisticsManager::Instance().CompletedLevelsCount();
}
