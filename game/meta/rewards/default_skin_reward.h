/*
 * Binds the generic skin reward to DefaultSkinStoreSeam and RendererSkinInfo. Each reward of this
 * kind shares the one seam instance, so ownership and the worn skin are common to them all.
 */
#pragma once
#include <string>

#include "meta/rewards/default_skin_store_seam.h"
#include "meta/rewards/skin_reward_so_base.h"
#include "meta/skins/skin_info.h"
#include "meta/skins/skin_type.h"

// A skin of the game's one category.
class DefaultSkinReward : public SkinRewardSOBase<DefaultSkinStoreSeam, RendererSkinInfo> {
  ENGINE_TYPE(DefaultSkinReward)

 public:
  DefaultSkinStoreSeam& Handler() const override { return DefaultSkinStoreSeam::Instance(); }
  std::string SkinType() const override { return std::string(SkinTypes::Default); }
};
