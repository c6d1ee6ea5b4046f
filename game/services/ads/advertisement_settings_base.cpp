/*
 * Reads the settings shared by all ad networks; derived settings call this Reflect before adding
 * their own fields.
 */
#include "services/ads/advertisement_settings_base.h"

#include "engine/assets/field_visitor.h"

ENGINE_DEFINE_ABSTRACT_TYPE(AdvertisementSettingsBase, engine::DataAsset)

void AdvertisementSettingsBase::Reflect(engine::FieldVisitor& v) {
  engine::DataAsset::Reflect(v);
  v.Field("UseDebug", UseDebug);
  v.Field("BannerBackgroundColor", BannerBackgroundColor);
}
