/*
 * Links a shop section with its tab in both directions: a click on the tab selects the section,
 * and a change of the section's activity is passed on to the tab. The click is listened to between
 * Show and Hide, so the two calls belong in pairs. The tab is an authored reference that may be
 * absent, in which case the base behaviour is all that runs.
 */
#pragma once
// A section of the vertical shop, chosen through its own tab.
#include "meta/shop/select_shop_section_button.h"
#include "meta/shop/shop_section.h"

template <class THandler, class TSubsectionInfo, class TButton, class TReward, class TSkinInfo>
class VerticalShopSection : public ShopSection<THandler, TSubsectionInfo, TButton, TReward, TSkinInfo> {
  using Base = ShopSection<THandler, TSubsectionInfo, TButton, TReward, TSkinInfo>;

 public:
  void Reflect(engine::FieldVisitor& v) override {
    Base::Reflect(v);
    v.Field("_selectSectionButton", _selectSectionButton);
  }

  void Show() override {
    Base::Show();
    if (SelectShopSectionButton* tab = _selectSectionButton.Get()) {
      tab->OnSectionButtonClicked.Add(this, &VerticalShopSection::OnTabClicked);
    }
  }
  void Hide() override {
    Base::Hide();
    if (SelectShopSectionButton* tab = _selectSectionButton.Get()) {
      // Takes the same object and method that Show added, so a hidden section no longer answers
      // its tab.
      tab->OnSectionButtonClicked.Remove(this, &VerticalShopSection::OnTabClicked);
    }
  }

  void SwitchSectionActivity(bool isActive) override {
    if (SelectShopSectionButton* tab = _selectSectionButton.Get()) tab->SwitchActivity(isActive);
    Base::SwitchSectionActivity(isActive);
  }

 private:
  void OnTabClicked() { this->SelectSection(); }

  engine::Ref<SelectShopSectionButton> _selectSectionButton;
};
