/*
 * Turns the skin's state and the button's selection into what its info panel shows. UpdateButton
 * runs the base update first, then reads CurrentSkinState() and IsActive() to choose a panel type
 * and a caption; a locked skin goes on to ShowWayToGet, which shows a price, a counter or a
 * formatted line instead. Captions pass through Caption, so the panel gets either a localization
 * key or a text from Texts(). Selecting a button sends the skin's look to SkinsManager.
 */
#pragma once
// A skin button of the vertical shop: tapping previews the skin on the player;
// the action button, shown while selected, buys, wears or plays it; its line
// tells how the skin is got while it is locked.
#include <string>

#include "core/game_container.h"
#include "core/utils/texts_settings_base.h"
#include "meta/shop/shop_button_base.h"

template <class THandler, class TSkinInfo>
class VerticalShopButton : public ShopButtonBase<THandler, TSkinInfo> {
  using Base = ShopButtonBase<THandler, TSkinInfo>;

 public:
  // The base is told first, then the action button is shown or hidden to match; a button authored
  // without one is left at that.
  void SwitchSelectionState(bool isSelected) override {
    Base::SwitchSelectionState(isSelected);
    if (engine::Button* action = this->ActionButton()) action->GetSceneObject().SetActive(isSelected);
  }

  void SelectButton(bool isManualSelect) override {
    // A button without a skin skips the preview, but the base still handles the selection.
    if (auto* skin = this->GetSkin()) SkinsManager::Instance().SelectSkin(skin->SkinType(), skin->SkinInfo());
    Base::SelectButton(isManualSelect);
  }

  void UpdateButton() override {
    Base::UpdateButton();
    auto* skin = this->GetSkin();
    ShopButtonInfoPanelBase* panel = this->InfoPanel();
    // Both are needed below, so a button that lacks either keeps what the base update gave it.
    if (skin == nullptr || panel == nullptr) return;
    const TextsSettingsBase& texts = Texts();
    const bool selected = this->IsActive();
    // Owned skins show an action only while selected. A worn skin, for example, reads "Play" as an
    // Action when selected and "Used" as Info when not.
    switch (skin->CurrentSkinState()) {
      case SkinState::Used:
        panel->SetTextPanel(selected ? TextPanelTypes::Action : TextPanelTypes::Info,
                            selected ? Caption(*panel, "Play", texts.Play) : Caption(*panel, "Used", texts.Used));
        return;
      case SkinState::Unlocked:
        panel->SetTextPanel(selected ? TextPanelTypes::Action : TextPanelTypes::Info,
                            selected ? Caption(*panel, "Use", texts.Use) : Caption(*panel, "Unlocked", texts.Unlocked));
        return;
      case SkinState::Locked:
        ShowWayToGet(*skin, *panel, texts);
        return;
    }
  }

 private:
  // The interface texts of the game container, or the built-in ones when it has none.
  static const TextsSettingsBase& Texts() {
    // Static because a reference to it is returned and must outlive this call.
    static const TextsSettingsBase defaults;
    const auto& texts = GameContainer::Instance().GetTextsSettingsBase();
    return texts ? *texts : defaults;
  }

  // A localized line takes the text's key; a plain one the game container's text.
  static std::string Caption(const ShopButtonInfoPanelBase& panel, const char* key, const std::string& text) {
    return panel.IsInfoLocalized() ? std::string(key) : text;
  }

  void ShowWayToGet(typename Base::Skin& skin, ShopButtonInfoPanelBase& panel, const TextsSettingsBase& texts) {
    const SkinProgressInfo way = skin.GetInfo();
    const std::string value = std::to_string(way.Value);
    switch (way.Type) {
      case SkinGetType::MainCurrency:
        panel.SetTextPanel(TextPanelTypes::PriceMainCurrency, value);
        return;
      case SkinGetType::PremiumCurrency:
        panel.SetTextPanel(TextPanelTypes::PricePremiumCurrency, value);
        return;
      case SkinGetType::ChestRoom:
        panel.SetTextPanel(TextPanelTypes::Info, Caption(panel, "ChestRoomInfo", texts.ChestRoomInfo));
        return;
      case SkinGetType::Days:
        // The number is passed apart from the caption, because Caption may return just a key with
        // no place to put it.
        panel.SetTextPanel(TextPanelTypes::Info, Caption(panel, "DayFormat", texts.DayFormat), {value});
        return;
      case SkinGetType::Level:
        panel.SetTextPanel(TextPanelTypes::Info, Caption(panel, "LevelFormat", texts.LevelFormat), {value});
        return;
      case SkinGetType::Ads:
        // Shows progress so far against the amount needed: with 2 saved and 5 needed the line
        // reads "2/5".
        panel.SetTextPanel(TextPanelTypes::PriceAds, std::to_string(skin.GetSkinProgressInfo().Value) + "/" + value);
        return;
      case SkinGetType::None:
        if (engine::SceneObject* bottom = this->ButtomRoot()) bottom->SetActive(false);
        return;
      // Sets no line of its own, so the panel stays as the base update left it.
      case SkinGetType::PercentProgress:
        return;
    }
  }
};
