/*
 * Turns the saved progress counters into the location and level to play. Tutorial locations are
 * picked by plain index; past them the index moves into the regular list and wraps by remainder.
 * Returned pointers aim into this asset's own vectors, so they hold only while those vectors stay
 * unchanged.
 */
#include "levels/locations_settings.h"

#include "core/statistics_manager.h"
#include "core/utils/list_utills.h"
#include "engine/assets/field_visitor.h"

ENGINE_DEFINE_TYPE(LocationsSettings, engine::DataAsset)

void LocationsSettings::Reflect(engine::FieldVisitor& v) {
  engine::DataAsset::Reflect(v);
  v.Field("_tutorialLocationInfos", _tutorialLocationInfos);
  v.Field("_locationInfos", _locationInfos);
}

const LocationInfo* LocationsSettings::LocationByIndex(int index) const {
  const int tutorials = static_cast<int>(_tutorialLocationInfos.size());
  if (index >= 0 && index < tutorials) return &_tutorialLocationInfos[static_cast<size_t>(index)];
  // Without regular locations the tutorials cycle, so there is still a level to play.
  const std::vector<LocationInfo>& cycle = _locationInfos.empty() ? _tutorialLocationInfos : _locationInfos;
  if (cycle.empty()) return nullptr;
  // Counting starts over after the tutorials: with 2 tutorials and 3 regular locations, index 6
  // becomes 4, and the remainder by 3 picks regular location 1. When 2 tutorials cycle by
  // themselves, index 2 becomes 0, the first tutorial again.
  const int position = ListUtills::ClampIndexByRemainder(cycle, index - tutorials);
  return &cycle[static_cast<size_t>(position)];
}

const LocationInfo* LocationsSettings::CurrentLocation() const {
  return LocationByIndex(StatisticsManager::Instance().CurrentLocationIndex());
}

const LocationInfo* LocationsSettings::NextLocation() const {
  return LocationByIndex(StatisticsManager::Instance().CurrentLocationIndex() + 1);
}

const LevelInfo* LocationsSettings::CurrentLevelInfo() const {
  const LocationInfo* location = CurrentLocation();
  if (!location || location->LocationLevels.empty()) return nullptr;
  const int index =
      ListUtills::ClampIndexByRemainder(location->LocationLevels, StatisticsManager::Instance().CurrentLocationLevelIndex());
  return &location->LocationLevels[static_cast<size_t>(index)];
}

bool LocationsSettings::IsTutorialSequence() const {
  const int index = StatisticsManager::Instance().CurrentLocationIndex();
  return index >= 0 && index < static_cast<int>(_tutorialLocationInfos.size());
}
