#pragma once
// The adapter between the advertisement manager and an ad network. Each show
// is answered once (the bool callbacks), at once or on a later frame; a show
// is not asked for again before its answer came.
#include <functional>

class AdvertisementSettingsBase;

class AdvertisementImplemantationBase {
 public:
  using Answer = std::function<void(bool)>;

  virtual ~AdvertisementImplemantationBase() = default;

  virtual bool IsVideoReady() const = 0;
  virtual bool IsInterstitialReady() const = 0;
  virtual bool IsBannerReady() const = 0;
  // The callback runs when the network is ready to load.
  virtual void Initialize(const AdvertisementSettingsBase* settings, std::function<void()> callback) = 0;
  // true: the reward was earned.
  virtual void ShowVideo(Answer callback) = 0;
  // true: the interstitial was displayed and has been closed.
  virtual void ShowInterstitial(Answer callback) = 0;
  virtual void ShowBanner() = 0;
  virtual void HideBanner() = 0;
  virtual void LoadVideo() = 0;
  virtual void LoadInterstitial() = 0;
  virtual void LoadBanner() = 0;
  virtual void OnApplicationPause(bool isPaused) = 0;
};
