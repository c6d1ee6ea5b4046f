#pragma once
#include <string>

#include "engine/platform/ad_network.h"
#include "services/ads/advertisement_settings_base.h"

// The ad-mediation network's key and ad units; its adapter talks to the engine's AdNetwork.
class MediationSettings : public AdvertisementSettingsBase {
  ENGINE_TYPE(MediationSettings)

 public:
  static constexpr float DefaultAnswerTimeout = 60.0f;  // seconds, real time

  std::string SdkKey;
  std::string InterstitialAdUnitId;
  std::string RewardedAdUnitId;
  std::string BannerAdUnitId;
  engine::BannerPosition BannerPosition = engine::BannerPosition::Bottom;
  // Longest wait for a shown ad to end (seconds, real time); the game stays frozen until then.
  float AnswerTimeout = DefaultAnswerTimeout;

  std::unique_ptr<AdvertisementImplemantationBase> NewImplementation(const engine::Object& owner) override;

  void Reflect(engine::FieldVisitor& v) override;
};
