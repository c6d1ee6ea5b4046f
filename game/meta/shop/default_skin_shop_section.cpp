/*
 * Defines DefaultSkinShopSection's engine type, with ShopSectionBase named as its base.
 */
#include "meta/shop/default_skin_shop_section.h"

ENGINE_DEFINE_TYPE(DefaultSkinShopSection, ShopSectionBase)
