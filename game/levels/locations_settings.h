#pragma once
// The game's locations: tutorial ones played once at the start, then the
// regular ones in a cycle. Indices come from the saved progress counters.
#include <vector>

#include "engine/assets/data_asset.h"
#include "levels/location_info.h"

class LocationsSettings : public engine::DataAsset {
  ENGINE_TYPE(LocationsSettings)

 public:
  void Reflect(engine::FieldVisitor& v) override;

  // Tutorials first, then the regular locations wrapped by remainder; null
  // only when there is no location at all.
  const LocationInfo* LocationByIndex(int index) const;
  const LocationInfo* CurrentLocation() const;
  const LocationInfo* NextLocation() const;
  // The current location's level at the saved level index, wrapped by
  // remainder; null when the location has no levels.
  const LevelInfo* CurrentLevelInfo() const;
  bool IsTutorialSequence() const;

  const std::vector<LocationInfo>& TutorialLocationInfos() const { return _tutorialLocationInfos; }
  const std::vector<LocationInfo>& LocationInfos() const { return _locationInfos; }

 private:
  std::vector<LocationInfo> _tutorialLocationInfos;
  std::vector<LocationInfo> _locationInfos;
};
