/*
 * Defines ExampleSkinShopSection's engine type, with ShopSectionBase named as its base.
 */
#include "meta/shop/example_skin_shop_section.h"

ENGINE_DEFINE_TYPE(ExampleSkinShopSection, ShopSectionBase)
