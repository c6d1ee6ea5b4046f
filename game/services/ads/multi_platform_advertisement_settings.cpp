/*
 * Reads the Android and iOS settings references; an entry left unset makes its pointer null.
 */
#include "services/ads/multi_platform_advertisement_settings.h"

#include "engine/assets/field_visitor.h"

ENGINE_DEFINE_TYPE(MultiPlatformAdvertisementSettings, engine::DataAsset)

void MultiPlatformAdvertisementSettings::Reflect(engine::FieldVisitor& v) {
  engine::DataAsset::Reflect(v);
  v.Field("_android", _android);
  v.Field("_ios", _ios);
}
