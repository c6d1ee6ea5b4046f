/*
 * Defines the engine type of VerticalShopScreen, based on ShopScreenBase.
 */
#include "meta/shop/vertical_shop_screen.h"

ENGINE_DEFINE_TYPE(VerticalShopScreen, ShopScreenBase)
