/*
 * Binds the tuning values to their names in authored data, after the base asset's own fields;
 * renaming a string here cuts it off from that data.
 */
#include "core/game_settings.h"

#include "engine/assets/field_visitor.h"

ENGINE_DEFINE_TYPE(GameSettings, engine::DataAsset)

void GameSettings::Reflect(engine::FieldVisitor& v) {
  engine::DataAsset::Reflect(v);
  v.Field("FlightSlicerTimeChangeInfo", FlightSlicerTimeChangeInfo);
  v.Field("DelayToDestroySlicer", DelayToDestroySlicer);
  v.Field("DelayToShowRevive", DelayToShowRevive);
  v.Field("_mainCurrencyPerKill", _mainCurrencyPerKill);
  v.Field("MoneyAmountForAd", MoneyAmountForAd);
}
