#pragma once
// A button of the game's shop, for one skin of the default category.
#include "meta/rewards/default_skin_store_seam.h"
#include "meta/shop/horizontal_shop_button.h"
#include "meta/skins/skin_info.h"

class DefaultSkinShopButton : public HorizontalShopButton<DefaultSkinStoreSeam, RendererSkinInfo> {
  ENGINE_TYPE(DefaultSkinShopButton)
};
