#pragma once
// A button of the demonstration shop, with the common behaviour alone.
#include "meta/shop/shop_button_base.h"
#include "meta/skins/example_skin_resource_handler.h"
#include "meta/skins/skin_info.h"

class ExampleSkinShopButton : public ShopButtonBase<ExampleSkinResourceHandler, RendererSkinInfo> {
  ENGINE_TYPE(ExampleSkinShopButton)
};
