#pragma once
#include <string>

#include "meta/rewards/default_skin_store_seam.h"
#include "meta/rewards/skin_reward_so_base.h"

// A skin of the game's one category.
class DefaultSkinReward : public SkinRewardSOBase<DefaultSkinStoreSeam> {
  ENGINE_TYPE(DefaultSkinReward)

 public:
  DefaultSkinStoreSeam& Handler() const override { return DefaultSkinStoreSeam::Instance(); }
  std::string SkinType() const override { return "Default"; }
};
