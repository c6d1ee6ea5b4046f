#pragma once
// The install-attribution keys, authored at "Data/Analytics/AttributionTrackerData".
// devKey is a secret: nothing in the game logs it.
#include <string>

#include "engine/assets/data_asset.h"

class AttributionTrackerData final : public engine::DataAsset {
  ENGINE_TYPE(AttributionTrackerData)

 public:
  void Reflect(engine::FieldVisitor& v) override;

  std::string devKey;
  std::string appleAppID;
  std::string androidPackageName;
};
