#pragma once
// The authored settings of one ad network, and the maker of its adapter.
#include <memory>

#include <glm/vec4.hpp>

#include "engine/assets/data_asset.h"
#include "engine/core/object.h"
#include "services/ads/advertisement_implemantation_base.h"

class AdvertisementSettingsBase : public engine::DataAsset {
  ENGINE_TYPE(AdvertisementSettingsBase)

 public:
  bool UseDebug = false;
  glm::vec4 BannerBackgroundColor{0.0f, 0.0f, 0.0f, 1.0f};  // RGBA, 0..1

  // A new adapter that stops listening once `owner` is destroyed; null (with the
  // reason logged) when this network cannot run here.
  virtual std::unique_ptr<AdvertisementImplemantationBase> NewImplementation(const engine::Object& owner) = 0;

  void Reflect(engine::FieldVisitor& v) override;
};
