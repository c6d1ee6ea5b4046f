#pragma once
// The game's shop: a horizontal shop over the default skins. Coins for an
// advertisement are the game settings' amount; closing goes back to the menu,
// and choosing a skin makes the player strike its shop pose.
#include <cstdint>
#include <string>

#include "meta/shop/horizontal_shop_screen.h"

class ShopScreen : public HorizontalShopScreen {
  ENGINE_TYPE(ShopScreen)

 public:
  int32_t AdMoneyAmount() const override;

 protected:
  void CloseShop() override;
  void SectionOnOnSectionButtonSelected(const std::string& skinType) override;
};
