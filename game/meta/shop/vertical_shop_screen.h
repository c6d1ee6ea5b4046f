#pragma once
// The shop screen of the vertical layout: each section is chosen by its tab and
// each skin button acts on its own, so the screen adds nothing.
#include "meta/shop/shop_screen_base.h"

class VerticalShopScreen : public ShopScreenBase {
  ENGINE_TYPE(VerticalShopScreen)
};
