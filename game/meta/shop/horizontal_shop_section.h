#pragma once
// A section of the horizontal shop: one price unlocks one of its locked skins
// at random, after a highlight has jumped over them, slowing down, while the
// interface is blocked. The last skin highlighted is the one unlocked and worn.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/time/routine.h"
#include "meta/shop/search_random_button_info.h"
#include "meta/shop/shop_section.h"
#include "ui/screens_manager.h"

template <class THandler, class TSubsectionInfo, class TButton, class TReward, class TSkinInfo>
class HorizontalShopSection : public ShopSection<THandler, TSubsectionInfo, TButton, TReward, TSkinInfo> {
  using Base = ShopSection<THandler, TSubsectionInfo, TButton, TReward, TSkinInfo>;

 public:
  void Reflect(engine::FieldVisitor& v) override {
    Base::Reflect(v);
    v.Field("_searchRandomButtonInfo", _searchRandomButtonInfo);
    v.Field("_unlockRandomCost", _unlockRandomCost);
    v.Field("_findRandomImpact", _findRandomImpact);
    v.Field("_findRandomSound", _findRandomSound);
  }

  // The buttons of skins not owned yet, in creation order.
  std::vector<TButton*> LockedButtons() const {
    std::vector<TButton*> locked;
    for (TButton* button : this->CreatedButtons()) {
      if (button->GetSkin() && button->GetSkin()->CurrentSkinState() == SkinState::Locked) locked.push_back(button);
    }
    return locked;
  }
  int32_t LockedButtonsCount() const override { return static_cast<int32_t>(LockedButtons().size()); }
  int32_t UnlockRandomCost() const override { return _unlockRandomCost; }

  void UnlockRandom() override {
    std::vector<TButton*> locked = LockedButtons();
    if (locked.empty()) return;
    std::vector<engine::Ref<TButton>> buttons(locked.begin(), locked.end());
    this->StartRoutine(SearchRandomButton(std::move(buttons)));
  }

  bool IsSearching() const { return _isSearching; }

 private:
  engine::Routine SearchRandomButton(std::vector<engine::Ref<TButton>> buttons) {
    ScreensManager& screens = ScreensManager::Instance();
    screens.BlockUi();
    _isSearching = true;
    const int count = static_cast<int>(buttons.size());
    int last = -1;
    if (count == 1) {
      last = 0;
    } else {
      const bool canRepeat = count == 2;
      for (int i = 0; i < _searchRandomButtonInfo.SearchesCount; ++i) {
        PlayShopFeedback(_findRandomImpact, _findRandomSound);
        last = PickNext(count, last, canRepeat);
        if (TButton* found = buttons[static_cast<size_t>(last)].Get()) found->PlayFindAnimation();
        co_await engine::Seconds{_searchRandomButtonInfo.TimeBetweenSwitch +
                                 _searchRandomButtonInfo.IncreaseTimeDelta * static_cast<float>(i)};
      }
    }
    _isSearching = false;
    screens.UnBlockUi();
    // No search at all (SearchesCount 0) leaves nothing chosen: nothing is unlocked.
    if (last < 0) co_return;
    if (TButton* chosen = buttons[static_cast<size_t>(last)].Get()) this->FinishUnlock(*chosen);
  }

  static int PickNext(int count, int last, bool canRepeat) {
    if (canRepeat || last < 0) return engine::Random::Shared().Range(0, count);
    // One of the others, each as likely.
    const int pick = engine::Random::Shared().Range(0, count - 1);
    return pick >= last ? pick + 1 : pick;
  }

  SearchRandomButtonInfo _searchRandomButtonInfo;
  int32_t _unlockRandomCost = 0;
  engine::HapticKind _findRandomImpact = engine::HapticKind::Light;
  std::string _findRandomSound;
  bool _isSearching = false;
};
