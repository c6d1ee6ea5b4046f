#pragma once
// The authored settings of one analytics back-end; the back-end itself is made
// on first request and kept, so everyone asking gets the same one.
#include <memory>

#include "engine/assets/data_asset.h"
#include "services/analytics/i_analytics_implementation.h"

class AnalyticsSettingsBase : public engine::DataAsset {
  ENGINE_TYPE(AnalyticsSettingsBase)

 public:
  const std::shared_ptr<IAnalyticsImplementation>& Implementation();

 protected:
  virtual std::shared_ptr<IAnalyticsImplementation> NewImplementation() = 0;

 private:
  std::shared_ptr<IAnalyticsImplementation> _implementation;
};
