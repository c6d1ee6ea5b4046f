#pragma once
// A skin button of the horizontal shop: no action button; its line shows the
// skin's name; only an owned skin that is not worn can be tapped, which wears it.
#include "meta/shop/shop_button_base.h"

template <class THandler, class TSkinInfo>
class HorizontalShopButton : public ShopButtonBase<THandler, TSkinInfo> {
  using Base = ShopButtonBase<THandler, TSkinInfo>;

 public:
  bool CanSelect() const override {
    return this->GetSkin() && this->GetSkin()->CurrentSkinState() == SkinState::Unlocked;
  }

  void SwitchSelectionState(bool isSelected) override {
    Base::SwitchSelectionState(isSelected);
    if (engine::Button* action = this->ActionButton()) action->GetSceneObject().SetActive(false);
  }

  void SelectButton(bool isManualSelect) override {
    Base::SelectButton(isManualSelect);
    if (auto* skin = this->GetSkin(); skin && skin->CurrentSkinState() == SkinState::Unlocked) skin->Use();
  }

  void UpdateButton() override {
    Base::UpdateButton();
    ShopButtonInfoPanelBase* panel = this->InfoPanel();
    if (panel && this->GetSkin()) panel->SetTextPanel(TextPanelTypes::Info, this->GetSkin()->Text());
  }
};
