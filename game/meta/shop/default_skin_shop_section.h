#pragma once
// The one section of the game's shop: every skin of the default category.
#include "meta/rewards/default_skin_reward.h"
#include "meta/shop/default_skin_shop_button.h"
#include "meta/shop/horizontal_shop_section.h"
#include "meta/shop/shop_subsection_base_info.h"

using DefaultSkinSubsectionInfo = ShopSubsectionBaseInfo<DefaultSkinStoreSeam, DefaultSkinReward, RendererSkinInfo>;

class DefaultSkinShopSection : public HorizontalShopSection<DefaultSkinStoreSeam, DefaultSkinSubsectionInfo,
                                                            DefaultSkinShopButton, DefaultSkinReward, RendererSkinInfo> {
  ENGINE_TYPE(DefaultSkinShopSection)
};
