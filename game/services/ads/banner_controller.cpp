/*
 * Passes banner requests on to AdvertisementManager and announces real changes only, using
 * bannerEnabled to drop repeats. It listens to the manager's ads switch between OnEnable and
 * OnDisable.
 */
#include "services/ads/banner_controller.h"

#include "engine/assets/field_visitor.h"
#include "services/ads/advertisement_manager.h"

ENGINE_DEFINE_TYPE(BannerController, engine::Component)

void BannerController::Reflect(engine::FieldVisitor& v) {
  SceneSingleton<BannerController>::Reflect(v);
  v.Field("disableTest", disableTest);
}

void BannerController::OnEnable() {
  AdvertisementManager::Instance().OnAdsDisablingChanged.Add(this, &BannerController::OnAdsDisablingChanged);
}

void BannerController::OnDisable() {
  // The manager may already be gone at this point, so null is accepted.
  if (AdvertisementManager* ads = AdvertisementManager::ExistingInstance()) {
    ads->OnAdsDisablingChanged.Remove(this, &BannerController::OnAdsDisablingChanged);
  }
}

void BannerController::ShowBanner() {
  if (disableTest || bannerEnabled) return;
  AdvertisementManager::Instance().ShowBanner("");
  bannerEnabled = true;
  OnBannerActivityChanged.Invoke(true);
}

void BannerController::HideBanner() {
  if (disableTest || !bannerEnabled) return;
  AdvertisementManager::Instance().HideBanner();
  bannerEnabled = false;
  OnBannerActivityChanged.Invoke(false);
}

void BannerController::OnAdsDisablingChanged(bool isDisabled) {
  // Switching ads off leaves bannerEnabled as it was; clearing it here lets the next ShowBanner
  // pass its guard.
  if (!isDisabled) HideBanner();
}
