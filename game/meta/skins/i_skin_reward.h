#pragma once
// What the shop and the skins manager ask of a skin reward, beyond being a reward.
#include <string>
#include <vector>

#include "meta/rewards/skin_value.h"
#include "meta/skins/skin_info.h"
#include "meta/skins/skin_state.h"

class ISkinReward {
 public:
  virtual ~ISkinReward() = default;

  virtual bool IsUsed() const = 0;
  // The first way to get it (the one the shop offers); a default one, logged, when none is authored.
  virtual SkinProgressInfo GetInfo() const = 0;
  virtual const std::vector<SkinProgressInfo>& SkinGetInfos() const = 0;
  virtual const ::SkinInfo* SkinInfo() const = 0;
  virtual SkinState CurrentSkinState() const = 0;
  virtual SkinProgressInfo GetSkinProgressInfo() const = 0;
  virtual void TryCollect() = 0;
  virtual void Collect(const SkinValue& info, bool shouldCollectAfterComplete) = 0;
  virtual void Use() = 0;
  virtual std::string SkinType() const = 0;
};
