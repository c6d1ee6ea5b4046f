#pragma once
// The adapter over the engine's ad network (the AdNetwork service). The pending
// answer is given once, by the first telling notification after a show: reward
// received answers true, hidden or failed to display answers false. Its network
// listeners belong to the owner object given, so they end when it dies.
#include <functional>

#include "engine/core/object.h"
#include "engine/platform/ad_network.h"
#include "services/ads/advertisement_implemantation_base.h"

class MediationSettings;

class MediationAdvertisement final : public AdvertisementImplemantationBase {
 public:
  MediationAdvertisement(engine::AdNetwork& network, const engine::Object& owner);
  MediationAdvertisement(const MediationAdvertisement&) = delete;
  MediationAdvertisement& operator=(const MediationAdvertisement&) = delete;

  bool IsVideoReady() const override;
  void Initialize(const AdvertisementSettingsBase* settings, std::function<void()> callback) override;
  void ShowVideo(Answer callback) override;
  void LoadVideo() override;

 private:
  bool IsRewardedUnit(const engine::AdUnit& unit) const;
  void AnswerVideo(bool isSuccess);

  engine::AdNetwork& _network;
  const engine::Object& _owner;
  const MediationSettings* _mediationSettings = nullptr;
  std::function<void()> _initializeCallback;
  Answer _rewardedVideoCallback;
};
