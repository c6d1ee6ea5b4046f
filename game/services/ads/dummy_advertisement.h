#pragma once
#include "services/ads/advertisement_implemantation_base.h"

// The adapter when no ad network is set up: always ready, every video rewarded at once.
class DummyAdvertisement final : public AdvertisementImplemantationBase {
 public:
  bool IsVideoReady() const override { return true; }
  void Initialize(const AdvertisementSettingsBase* /*settings*/, std::function<void()> callback) override {
    if (callback) callback();
  }
  void ShowVideo(Answer callback) override {
    if (callback) callback(true);
  }
  void LoadVideo() override {}
};
