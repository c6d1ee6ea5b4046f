/*
 * Fills the line under a shop button in one of two layouts, chosen by the type given to
 * SetTextPanel. Info and Action write to the text label, while the three price kinds go through
 * ShowPrice to the price label and its icon. Info alone turns the button off. The widget
 * references are checked before use, so a panel with fewer parts shows what it has.
 */
#include "meta/shop/shop_button_info_panel_base.h"

#include "engine/assets/field_visitor.h"
#include "engine/scene/scene_object.h"
#include "meta/currencies/main_money_handler.h"
#include "meta/currencies/premium_money_handler.h"
#include "localization/localized_text.h"
#include "ui/text_format.h"

ENGINE_DEFINE_TYPE(ShopButtonInfoPanelBase, engine::Component)

namespace {

using Olvaren::ResourcesFramework::Demo::MainMoneyHandler;
using Olvaren::ResourcesFramework::Demo::PremiumMoneyHandler;

void ShowLabel(const engine::Ref<engine::Text>& label, bool isShown) {
  if (engine::Text* text = label.Get()) text->GetSceneObject().SetActive(isShown);
}

// A LocalizedText on the label's object decides the path: it receives the text as a key, followed
// by the values. Otherwise FormatText fills the text and the result is written straight to the
// label.
void WriteLabel(const engine::Ref<engine::Text>& label, const std::string& text, const std::vector<std::string>& values) {
  engine::Text* target = label.Get();
  if (target == nullptr) return;
  if (auto* localized = target->GetSceneObject().GetComponent<LocalizedText>()) {
    localized->SetLocalizationKey(text);
    localized->AddValues(values);
    return;
  }
  target->SetText(FormatText(text, values));
}

}  // namespace

void ShopButtonInfoPanelBase::Reflect(engine::FieldVisitor& v) {
  engine::Component::Reflect(v);
  v.Field("_textInfo", _textInfo);
  v.Field("_textPrice", _textPrice);
  v.Field("_imagePrice", _imagePrice);
  v.Field("_button", _button);
  v.Field("_buttonImage", _buttonImage);
  v.Field("_adsSprite", _adsSprite);
  v.Field("_rect", _rect);
}

void ShopButtonInfoPanelBase::SetTextPanel(TextPanelTypes type, const std::string& text,
                                           const std::vector<std::string>& values) {
  switch (type) {
    case TextPanelTypes::Info:
      SwitchButton(false);
      ShowLabel(_textPrice, false);
      ShowLabel(_textInfo, true);
      WriteLabel(_textInfo, text, values);
      return;
    case TextPanelTypes::Action:
      SwitchButton(true);
      ShowLabel(_textInfo, true);
      WriteLabel(_textInfo, text, values);
      return;
    case TextPanelTypes::PriceMainCurrency:
      SwitchButton(true);
      // The price arrives as finished text and `values` goes unused for the price kinds; the icon
      // is taken from the currency's own data at the time of the call.
      ShowPrice(text, MainMoneyHandler::Instance().CurrencyData().Icon());
      return;
    case TextPanelTypes::PricePremiumCurrency:
      SwitchButton(true);
      ShowPrice(text, PremiumMoneyHandler::Instance().CurrencyData().Icon());
      return;
    case TextPanelTypes::PriceAds:
      SwitchButton(true);
      ShowPrice(text, _adsSprite);
      return;
  }
}

// Makes the same test as WriteLabel, so a caller can tell whether to pass a key or plain text. A
// missing label gives false.
bool ShopButtonInfoPanelBase::IsInfoLocalized() const {
  const engine::Text* label = _textInfo.Get();
  return label && label->GetSceneObject().GetComponent<LocalizedText>();
}

// Toggles the two components and not a scene object; the visibility of the labels is left to
// ShowLabel.
void ShopButtonInfoPanelBase::SwitchButton(bool isEnabled) {
  if (engine::Button* button = _button.Get()) button->SetEnabled(isEnabled);
  if (engine::UiImage* image = _buttonImage.Get()) image->SetEnabled(isEnabled);
}

// The text is written as it stands, without a key lookup or formatting, so "500" appears as 500.
void ShopButtonInfoPanelBase::ShowPrice(const std::string& text, const std::string& icon) {
  ShowLabel(_textInfo, false);
  ShowLabel(_textPrice, true);
  if (engine::Text* price = _textPrice.Get()) price->SetText(text);
  if (engine::UiImage* image = _imagePrice.Get()) {
    image->GetSceneObject().SetActive(true);
    // An empty path keeps the sprite the image already has.
    if (!icon.empty()) image->SetSprite(icon);
  }
}
