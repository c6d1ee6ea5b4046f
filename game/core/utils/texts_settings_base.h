#pragma once
#include <string>

#include "engine/assets/data_asset.h"

// The interface texts. A new asset starts with these texts; "{0}" is where the
// number goes.
class TextsSettingsBase : public engine::DataAsset {
  ENGINE_TYPE(TextsSettingsBase)

 public:
  void Reflect(engine::FieldVisitor& v) override;

  std::string LevelFormat = "关卡 {0}";
  std::string BonusLevel = "奖励关卡";
  std::string BonusLevelFormat = "奖励关卡 {0}";
  std::string DayFormat = "第 {0} 天";
  std::string UnlockRandomFormat = "随机解锁 {0}";
  std::string GetMoneyForAd = "获得钱\n{0}";
  std::string ChestRoomInfo = "打开宝箱";
  std::string Unlocked = "解锁";
  std::string Use = "使用";
  std::string Used = "Used";
  std::string Play = "Play";
};
