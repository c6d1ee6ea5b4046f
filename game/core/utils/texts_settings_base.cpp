/*
 * Registers the texts asset type and passes each text to the visitor under its member name. A text
 * added to the class needs its own line in Reflect to be visited with the others.
 */
#include "core/utils/texts_settings_base.h"

#include "engine/assets/field_visitor.h"

ENGINE_DEFINE_TYPE(TextsSettingsBase, engine::DataAsset)

void TextsSettingsBase::Reflect(engine::FieldVisitor& v) {
  engine::DataAsset::Reflect(v);
  v.Field("LevelFormat", LevelFormat);
  v.Field("BonusLevel", BonusLevel);
  v.Field("BonusLevelFormat", BonusLevelFormat);
  v.Field("DayFormat", DayFormat);
  v.Field("UnlockRandomFormat", UnlockRandomFormat);
  v.Field("GetMoneyForAd", GetMoneyForAd);
  v.Field("ChestRoomInfo", ChestRoomInfo);
  v.Field("Unlocked", Unlocked);
  v.Field("Use", Use);
  v.Field("Used", Used);
  v.Field("Play", Play);
}
