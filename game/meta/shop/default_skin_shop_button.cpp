/*
 * Defines DefaultSkinShopButton's engine type, with engine::Component named as its base.
 */
#include "meta/shop/default_skin_shop_button.h"

ENGINE_DEFINE_TYPE(DefaultSkinShopButton, engine::Component)
