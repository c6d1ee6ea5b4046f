#pragma once
#include <memory>

#include "engine/assets/data_asset.h"
#include "services/ads/advertisement_settings_base.h"

// One ad network's settings per mobile platform; the game uses the Android entry.
class MultiPlatformAdvertisementSettings : public engine::DataAsset {
  ENGINE_TYPE(MultiPlatformAdvertisementSettings)

 public:
  AdvertisementSettingsBase* Value() const { return _android.get(); }

  void Reflect(engine::FieldVisitor& v) override;

 private:
  std::shared_ptr<AdvertisementSettingsBase> _android;
  std::shared_ptr<AdvertisementSettingsBase> _ios;
};
