#pragma once
#include "services/ads/advertisement_implemantation_base.h"

// The adapter when no ad network is set up: always ready, every show answered
// true at once, so rewards are granted without a video.
class DummyAdvertisement final : public AdvertisementImplemantationBase {
 public:
  bool IsVideoReady() const override { return true; }
  bool IsInterstitialReady() const override { return true; }
  bool IsBannerReady() const override { return true; }
  void Initialize(const AdvertisementSettingsBase* /*settings*/, std::function<void()> callback) override {
    if (callback) callback();
  }
  void ShowVideo(Answer callback) override {
    if (callback) callback(true);
  }
  void ShowInterstitial(Answer callback) override {
    if (callback) callback(true);
  }
  void ShowBanner() override {}
  void HideBanner() override {}
  void LoadVideo() override {}
  void LoadInterstitial() override {}
  void LoadBanner() override {}
  void OnApplicationPause(bool /*isPaused*/) override {}
};
