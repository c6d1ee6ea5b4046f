#pragma once
// The adapter over the engine's ad network (the AdNetwork service). Each show
// is answered once, when the ad has gone: a rewarded video on hidden or failed
// to display, true when a reward was received on the way; an interstitial on
// hidden, true when it was displayed, or false when it failed to display. A
// network that stays silent is answered after the settings' AnswerTimeout of
// real time, the same way, so the frozen game goes on. With UseDebug the
// network's debugger opens once it is up. Its network listeners and delays
// belong to the owner object given, so they end when it dies.
#include <functional>

#include "engine/core/object.h"
#include "engine/platform/ad_network.h"
#include "engine/time/routine.h"
#include "services/ads/advertisement_implemantation_base.h"

class MediationSettings;

class MediationAdvertisement final : public AdvertisementImplemantationBase {
 public:
  MediationAdvertisement(engine::AdNetwork& network, const engine::Object& owner);
  MediationAdvertisement(const MediationAdvertisement&) = delete;
  MediationAdvertisement& operator=(const MediationAdvertisement&) = delete;

  bool IsVideoReady() const override;
  bool IsInterstitialReady() const override;
  bool IsBannerReady() const override { return true; }
  void Initialize(const AdvertisementSettingsBase* settings, std::function<void()> callback) override;
  void ShowVideo(Answer callback) override;
  void ShowInterstitial(Answer callback) override;
  void ShowBanner() override;
  void HideBanner() override;
  void LoadVideo() override;
  void LoadInterstitial() override;
  void LoadBanner() override {}
  void OnApplicationPause(bool /*isPaused*/) override {}

 private:
  // One full-screen format's pending answer.
  struct PendingShow {
    Answer callback;
    bool earned = false;  // rewarded: a reward arrived; interstitial: it was displayed
    engine::RoutineHandle timeout;
  };

  void ListenToNetwork();
  bool IsUnit(const engine::AdUnit& unit, engine::AdFormat format) const;
  PendingShow& Pending(engine::AdFormat format);
  void Begin(engine::AdFormat format, Answer callback);
  void Finish(engine::AdFormat format, bool isSuccess);
  void OnAdEnded(const engine::AdUnit& unit);
  void OnDisplayFailed(const engine::AdUnit& unit);

  engine::AdNetwork& _network;
  const engine::Object& _owner;
  const MediationSettings* _mediationSettings = nullptr;
  float _answerTimeout = 0.0f;  // seconds, real time
  std::function<void()> _initializeCallback;
  PendingShow _rewardedVideoCallback;
  PendingShow _interstitialCallback;
};
