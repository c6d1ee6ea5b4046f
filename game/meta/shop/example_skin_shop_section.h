/*
 * Fills in the plain ShopSection with the demonstration types, without the random search of
 * HorizontalShopSection. The button and the subsection info are built on the same handler and skin
 * info as the section.
 */
#pragma once
// The section of the demonstration shop, over the demonstration skins.
#include "meta/shop/example_skin_shop_button.h"
#include "meta/shop/shop_section.h"
#include "meta/shop/shop_subsection_base_info.h"
#include "meta/skins/example_skin_reward.h"

using ExampleSkinSubsectionInfo = ShopSubsectionBaseInfo<ExampleSkinResourceHandler, ExampleSkinReward, RendererSkinInfo>;

class ExampleSkinShopSection : public ShopSection<ExampleSkinResourceHandler, ExampleSkinSubsectionInfo,
                                                  ExampleSkinShopButton, ExampleSkinReward, RendererSkinInfo> {
  ENGINE_TYPE(ExampleSkinShopSection)
};
