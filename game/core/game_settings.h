#pragma once
#include "core/time_change_info.h"
#include "engine/assets/data_asset.h"

// The game's tuning values that belong to no single level; authored at
// "Data/GameSettings" and reached through GameManager.
class GameSettings : public engine::DataAsset {
  ENGINE_TYPE(GameSettings)

 public:
  void Reflect(engine::FieldVisitor& v) override;

  int MainCurrencyPerKill() const { return _mainCurrencyPerKill; }

  TimeChangeInfo FlightSlicerTimeChangeInfo = TimeChangeInfo::DefaultSlowMo;
  float DelayToDestroySlicer = 0.5f;  // seconds
  float DelayToShowRevive = 1.0f;     // seconds, real time
  int MoneyAmountForAd = 100;

 private:
  int _mainCurrencyPerKill = 10;
};
