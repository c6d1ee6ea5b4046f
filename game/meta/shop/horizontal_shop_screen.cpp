/*
 * Keeps two buttons in step with the coins, the locked skins and the network, and carries out
 * their taps. RefreshButtons is the one place that writes their labels and looks; it runs on
 * showing, on a change of section, after a purchase, when an unlock finishes and after a paid
 * advertisement. The click handlers are attached only between Show and Hide.
 */
#include "meta/shop/horizontal_shop_screen.h"

#include <string>

#include "core/game_container.h"
#include "core/utils/texts_settings_base.h"
#include "engine/assets/field_visitor.h"
#include "engine/platform/device_facts.h"
#include "engine/scene/engine.h"
#include "meta/currencies/main_money_handler.h"
#include "services/ads/advertisement_manager.h"
#include "ui/hud/hud_label.h"

ENGINE_DEFINE_TYPE(HorizontalShopScreen, ShopScreenBase)

namespace {

using Olvaren::ResourcesFramework::Demo::MainMoneyHandler;

const TextsSettingsBase& Texts() {
  // Static because the function returns a reference: the fallback has to outlive the call.
  static const TextsSettingsBase defaults;
  const auto& texts = GameContainer::Instance().GetTextsSettingsBase();
  return texts ? *texts : defaults;
}

// Any kind of connection counts; a device that cannot tell counts as connected.
bool HasNetwork() {
  const auto* device = engine::Engine::Current().GetService<engine::DeviceFacts>();
  return device == nullptr || device->Reachability() != engine::NetworkReachability::None;
}

}  // namespace

void HorizontalShopScreen::Reflect(engine::FieldVisitor& v) {
  ShopScreenBase::Reflect(v);
  v.Field("_currentSectionHeader", _currentSectionHeader);
  v.Field("_unlockRandomButton", _unlockRandomButton);
  v.Field("_getMoneyButton", _getMoneyButton);
  v.Field("_unlockRandomText", _unlockRandomText);
  v.Field("_adMoneyText", _adMoneyText);
  v.Field("_unlockRandomSwitchable", _unlockRandomSwitchable);
  v.Field("_unlockGetMoneySwitchable", _unlockGetMoneySwitchable);
}

void HorizontalShopScreen::Show() {
  // Together with the guard in Hide, this keeps each Add matched by one Remove; showing twice
  // would otherwise attach the handlers again.
  if (IsActive()) return;
  ShopScreenBase::Show();
  if (engine::Button* unlock = _unlockRandomButton.Get()) {
    unlock->OnClick.Add(this, &HorizontalShopScreen::OnUnlockRandomClick);
  }
  if (engine::Button* money = _getMoneyButton.Get()) money->OnClick.Add(this, &HorizontalShopScreen::OnGetMoneyClick);
  RefreshButtons();
}

void HorizontalShopScreen::Hide(const ScreenBaseHideInfo* data) {
  if (!IsActive()) return;
  ShopScreenBase::Hide(data);
  if (engine::Button* unlock = _unlockRandomButton.Get()) {
    unlock->OnClick.Remove(this, &HorizontalShopScreen::OnUnlockRandomClick);
  }
  if (engine::Button* money = _getMoneyButton.Get()) {
    money->OnClick.Remove(this, &HorizontalShopScreen::OnGetMoneyClick);
  }
}

void HorizontalShopScreen::ShopSectionOnOnSectionSelectedEvent(ShopSectionBase* section) {
  ShopScreenBase::ShopSectionOnOnSectionSelectedEvent(section);
  // The header is optional, and a null section leaves the previous title in place.
  if (engine::Text* header = _currentSectionHeader.Get(); header && section) {
    WriteHudText(*header, section->FirstSubsectionName());
  }
  RefreshButtons();
}

void HorizontalShopScreen::SectionOnOnItemFinishUnlock() {
  ShopScreenBase::SectionOnOnItemFinishUnlock();
  RefreshButtons();
}

void HorizontalShopScreen::RefreshButtons() {
  const TextsSettingsBase& texts = Texts();
  ShopSectionBase* section = CurrentSection();
  // Without a section the label shows a price of 0, yet the button stays off, since canUnlock
  // needs a section.
  const int32_t cost = section ? section->UnlockRandomCost() : 0;
  if (engine::Text* unlockText = _unlockRandomText.Get()) {
    WriteHudLabel(*unlockText, texts.UnlockRandomFormat, {std::to_string(cost)});
  }
  if (engine::Text* adText = _adMoneyText.Get()) {
    WriteHudLabel(*adText, texts.GetMoneyForAd, {std::to_string(AdMoneyAmount())});
  }
  // Depends on the connection alone, not on whether an advertisement is ready.
  if (SwitchableUiElementBase* money = _unlockGetMoneySwitchable.Get()) money->SwitchActivity(HasNetwork());
  // All three must hold: with no skin locked the button is off however many coins there are, and
  // with skins locked the balance decides.
  const bool canUnlock =
      section && MainMoneyHandler::Instance().IsEnoughCurrency(cost) && section->LockedButtonsCount() > 0;
  if (SwitchableUiElementBase* unlock = _unlockRandomSwitchable.Get()) unlock->SwitchActivity(canUnlock);
}

void HorizontalShopScreen::OnUnlockRandomClick() {
  ShopSectionBase* section = CurrentSection();
  if (section == nullptr) return;
  // The look can lag behind (coins spent elsewhere); the price and the locked skins decide.
  if (section->LockedButtonsCount() == 0) return;
  // Stands after the locked check and before the unlock, so a section with nothing locked costs
  // nothing and a refused payment unlocks nothing.
  if (!MainMoneyHandler::Instance().TrySpend(section->UnlockRandomCost())) return;
  section->UnlockRandom();
  // Shows the lowered balance at once. In a HorizontalShopSection the skin is still locked while
  // the highlight runs; SectionOnOnItemFinishUnlock refreshes again when the unlock is done.
  RefreshButtons();
}

void HorizontalShopScreen::OnGetMoneyClick() {
  // The callback may run after the screen is gone, so it captures a Ref to look the screen up
  // again instead of a bare this.
  engine::Ref<HorizontalShopScreen> self(this);
  AdvertisementManager::Instance().ShowVideo(
      [self](bool isSuccess) {
        HorizontalShopScreen* screen = self.Get();
        // An advertisement that did not succeed, or a screen that no longer exists, pays nothing.
        if (screen == nullptr || !isSuccess) return;
        // The amount is read when the video ends, through the virtual AdMoneyAmount; this class
        // itself pays 0, so a derived screen sets the sum.
        MainMoneyHandler::Instance().AddResource(screen->AdMoneyAmount());
        screen->RefreshButtons();
      },
      "");
}
