#pragma once
// The shop screen of the horizontal layout: the selected section's title, a
// button that unlocks one of its locked skins at random for its price, and one
// that pays coins for a rewarded advertisement. Each shows as available or not.
#include <cstdint>

#include "engine/ui/text.h"
#include "meta/shop/shop_screen_base.h"
#include "ui/components/switchable_ui_element_base.h"

class HorizontalShopScreen : public ShopScreenBase {
  ENGINE_TYPE(HorizontalShopScreen)

 public:
  void Show() override;
  void Hide(const ScreenBaseHideInfo* data) override;

  // Coins paid for one advertisement.
  virtual int32_t AdMoneyAmount() const { return 0; }

  void Reflect(engine::FieldVisitor& v) override;

 protected:
  void ShopSectionOnOnSectionSelectedEvent(ShopSectionBase* section) override;
  // The unlocked skin is no longer locked: the unlock-random look follows.
  void SectionOnOnItemFinishUnlock() override;
  void RefreshButtons();

 private:
  void OnUnlockRandomClick();
  void OnGetMoneyClick();

  engine::Ref<engine::Text> _currentSectionHeader;
  engine::Ref<engine::Button> _unlockRandomButton;
  engine::Ref<engine::Button> _getMoneyButton;
  engine::Ref<engine::Text> _unlockRandomText;
  engine::Ref<engine::Text> _adMoneyText;
  engine::Ref<SwitchableUiElementBase> _unlockRandomSwitchable;
  engine::Ref<SwitchableUiElementBase> _unlockGetMoneySwitchable;
};
