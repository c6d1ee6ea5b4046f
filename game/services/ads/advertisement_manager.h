#pragma once
// The one entry point for advertisements.
//  - Rewarded videos (ShowVideo) answer true only when the reward was earned;
//    they ignore the ad lock and the ads-disabled switch.
//  - Interstitials (ShowInterstitial) play only after levelsCountToShowInters
//    completed levels, outside the ad lock and while ads are enabled; no answer.
//  - While either is on screen the game is frozen (time scale 0) and every sound
//    waits, from the request until the network's answer; a second request meanwhile
//    is refused (a video answers false at once). Each one ends with the ad lock of
//    timeBetweenAds seconds of real time; start-up takes startAdLockDuration.
//  - Loading retries every LoadRetrySeconds of real time, for good, once the
//    network is up.
//  - With no settings (or none that can run here) every video is granted at once.
//  - Every step is reported to analytics; every placement in this game is "".
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/scene_singleton.h"
#include "core/unscaled_timer.h"
#include "engine/core/event.h"
#include "engine/time/routine.h"
#include "services/ads/ad_type.h"
#include "services/ads/advertisement_implemantation_base.h"
#include "services/ads/multi_platform_advertisement_settings.h"

class AdvertisementManager : public SceneSingleton<AdvertisementManager> {
  ENGINE_TYPE(AdvertisementManager)

 public:
  static constexpr std::string_view IsAdsDisabledKey = "is_ads_disabled";
  static constexpr float LoadRetrySeconds = 5.0f;  // real time

  engine::Event<bool> OnAdsDisablingChanged;

  // Null until the manager is initialised.
  AdvertisementImplemantationBase* CurrentAdvertisement() const { return currentAdvertisement.get(); }

  // Stored in the default save file, read and written on every access.
  bool IsAdsDisabled() const;
  void SetIsAdsDisabled(bool value);

  // A rewarded video or an interstitial is on screen and the game frozen.
  bool IsAdShowing() const { return _showingAd != AdType::None; }
  // Interstitials are refused while it runs.
  bool IsAdLocked() const { return adLockerTimer && adLockerTimer->IsRunning(); }

  // The callback hears true when the reward is to be granted, false otherwise
  // (no connection, no video, closed early, failed, another ad on screen).
  virtual void ShowVideo(std::function<void(bool)> showCallback, const std::string& placement);
  // Shows an interstitial if the rules allow; skipped silently otherwise.
  virtual void ShowInterstitial(const std::string& placement);
  virtual void ShowBanner(const std::string& placement);
  virtual void HideBanner();

  void Initialize() override;
  void Reflect(engine::FieldVisitor& v) override;

 protected:
  virtual int CompletedLevelsCount() const { return 0; }
  virtual void ShowNoVideo() {}
  virtual void ShowNoInternet() {}
  virtual void AdShowStarted(AdType adType, const std::string& placement);
  virtual void AdShowed(AdType adType, const std::string& placement, bool isSuccess);

  // The scene's manager comes up with the scene, so the network is loading before the first request.
  void Start() override;
  void OnApplicationPause(bool paused) override;

 private:
  void StartAdLock(float duration);
  void LoadInterstitialStep();
  void LoadRewardedVideoStep();
  void LoadBannerStep();
  void PauseGame(AdType adType);
  void ResumeGame();

  std::shared_ptr<MultiPlatformAdvertisementSettings> platformSettings;
  float timeBetweenAds = 30.0f;      // seconds, real time
  int levelsCountToShowInters = 2;   // completed levels
  float startAdLockDuration = 0.0f;  // seconds, real time
  std::unique_ptr<AdvertisementImplemantationBase> currentAdvertisement;
  std::unique_ptr<UnscaledTimer> adLockerTimer;
  // The load countdowns are delays: each one's end starts the next, which a timer cannot do from its own completion.
  engine::RoutineHandle interstitialLoadTimer;
  engine::RoutineHandle rewardedVideoLoadTimer;
  AdType _showingAd = AdType::None;
};
