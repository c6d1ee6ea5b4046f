/*
 * Reads the network's key, ad units and answer timeout, and builds the adapter when the running
 * engine offers an AdNetwork service.
 */
#include "services/ads/mediation_settings.h"

#include "engine/assets/field_visitor.h"
#include "engine/core/log.h"
#include "engine/scene/engine.h"
#include "services/ads/mediation_advertisement.h"

ENGINE_DEFINE_TYPE(MediationSettings, AdvertisementSettingsBase)

void MediationSettings::Reflect(engine::FieldVisitor& v) {
  AdvertisementSettingsBase::Reflect(v);
  v.Field("SdkKey", SdkKey);
  v.Field("InterstitialAdUnitId", InterstitialAdUnitId);
  v.Field("RewardedAdUnitId", RewardedAdUnitId);
  v.Field("BannerAdUnitId", BannerAdUnitId);
  v.Field("BannerPosition", BannerPosition);
  v.Field("AnswerTimeout", AnswerTimeout);
}

std::unique_ptr<AdvertisementImplemantationBase> MediationSettings::NewImplementation(const engine::Object& owner) {
  engine::Engine* running = engine::Engine::TryCurrent();
  // Both the engine and the service may be absent; null then makes AdvertisementManager fall back
  // to its dummy adapter.
  engine::AdNetwork* network = running ? running->GetService<engine::AdNetwork>() : nullptr;
  if (network == nullptr) {
    engine::LogWarning(Name() + ": no ad network is set up");
    return nullptr;
  }
  // The adapter keeps a reference to the network, so the service must outlive it.
  return std::make_unique<MediationAdvertisement>(*network, owner);
}
