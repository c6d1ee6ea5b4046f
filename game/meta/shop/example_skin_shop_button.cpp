/*
 * Defines ExampleSkinShopButton's engine type, with engine::Component named as its base.
 */
#include "meta/shop/example_skin_shop_button.h"

ENGINE_DEFINE_TYPE(ExampleSkinShopButton, engine::Component)
