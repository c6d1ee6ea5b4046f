#pragma once
// The one entry point for advertisements. A rewarded video freezes the game
// while it plays; its answer is true only when the reward was earned. With no
// settings (or none that can run here) every video is granted at once.
#include <functional>
#include <memory>
#include <string>

#include "core/scene_singleton.h"
#include "services/ads/advertisement_implemantation_base.h"
#include "services/ads/multi_platform_advertisement_settings.h"

class AdvertisementManager : public SceneSingleton<AdvertisementManager> {
  ENGINE_TYPE(AdvertisementManager)

 public:
  // Null until the manager is initialised.
  AdvertisementImplemantationBase* CurrentAdvertisement() const { return currentAdvertisement.get(); }

  // The callback hears true when the reward is to be granted, false otherwise
  // (no connection, no video, closed early, failed).
  virtual void ShowVideo(std::function<void(bool)> showCallback, const std::string& placement);

  void Initialize() override;
  void Reflect(engine::FieldVisitor& v) override;

 protected:
  virtual void ShowNoVideo() {}
  virtual void ShowNoInternet() {}

 private:
  void LoadRewardedVideo();
  void PauseGame();
  void ResumeGame();

  std::shared_ptr<MultiPlatformAdvertisementSettings> platformSettings;
  std::unique_ptr<AdvertisementImplemantationBase> currentAdvertisement;
};
