#pragma once
#include <string>

#include "services/ads/advertisement_settings_base.h"

// The ad-mediation network's key and ad units; its adapter talks to the engine's AdNetwork.
class MediationSettings : public AdvertisementSettingsBase {
  ENGINE_TYPE(MediationSettings)

 public:
  std::string SdkKey;
  std::string InterstitialAdUnitId;
  std::string RewardedAdUnitId;
  std::string BannerAdUnitId;

  std::unique_ptr<AdvertisementImplemantationBase> NewImplementation(const engine::Object& owner) override;

  void Reflect(engine::FieldVisitor& v) override;
};
