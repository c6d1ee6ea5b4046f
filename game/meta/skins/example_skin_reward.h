/*
 * Ties a skin reward to the demonstration store, whose "example" key prefix keeps its saves apart
 * from those of the game's own skins.
 */
#pragma once
// A skin of the demonstration shop.
#include <string>

#include "meta/rewards/skin_reward_so_base.h"
#include "meta/skins/example_skin_resource_handler.h"
#include "meta/skins/skin_info.h"
#include "meta/skins/skin_type.h"

class ExampleSkinReward : public SkinRewardSOBase<ExampleSkinResourceHandler, RendererSkinInfo> {
  ENGINE_TYPE(ExampleSkinReward)

 public:
  ExampleSkinResourceHandler& Handler() const override { return ExampleSkinResourceHandler::Instance(); }
  // The same category name as the game's skins, so LocalSkinsManager::SelectSkin accepts these for
  // a preview.
  std::string SkinType() const override { return std::string(SkinTypes::Default); }
};
