#pragma once
// Keeps track of whether the banner is up, so showing and hiding it twice does
// nothing. disableTest leaves the banner alone altogether. When ads are switched
// back on the banner stays hidden until something shows it again (switching
// them off has already hidden it).
#include "core/scene_singleton.h"
#include "engine/core/event.h"

class BannerController : public SceneSingleton<BannerController> {
  ENGINE_TYPE(BannerController)

 public:
  engine::Event<bool> OnBannerActivityChanged;

  void ShowBanner();
  void HideBanner();
  bool BannerEnabled() const { return bannerEnabled; }

  void Reflect(engine::FieldVisitor& v) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnAdsDisablingChanged(bool isDisabled);

  bool bannerEnabled = false;
  bool disableTest = false;
};
