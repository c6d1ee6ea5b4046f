/*
 * Keeps the currency counters in step with the balance and passes coin flights to each counter's
 * animation controller. Entries in currencyAnimateInfos are found by their Type string. A balance
 * change goes through RefreshCurrencyCount, which starts a tween, and the tween writes through
 * WriteCount, which also records the number shown. That record is where the next count starts. The
 * screen listens to the balance only between Show and Hide.
 */
#include "ui/screens/universal_screen.h"

#include "engine/assets/field_visitor.h"
#include "engine/core/log.h"
#include "meta/currencies/main_money_handler.h"
#include "meta/rewards/reward_types.h"

ENGINE_DEFINE_TYPE(UniversalScreen, ScreenBase)

using Olvaren::ResourcesFramework::CurrencyUpdateData;
using Olvaren::ResourcesFramework::Demo::MainMoneyHandler;

// Type is the key that FindInfo compares, so it must equal the currency name callers pass.
void CustomCurrencyAnimateInfo::Reflect(engine::FieldVisitor& v) {
  v.Field("Type", Type);
  v.Field("AnimationInfo", AnimationInfo);
  v.Field("CurrencyAnimationController", CurrencyAnimationController);
  v.Field("CurrencyText", CurrencyText);
}

// The shown counts and the running tweens are not visited; they are built up while the screen is
// in use.
void UniversalScreen::Reflect(engine::FieldVisitor& v) {
  ScreenBase::Reflect(v);
  v.Field("durationOfAccrual", durationOfAccrual);
  v.Field("currencyAnimateInfos", currencyAnimateInfos);
}

void UniversalScreen::Show() {
  const bool wasHidden = !IsActive();
  ScreenBase::Show();
  if (!wasHidden) return;
  MainMoneyHandler& coins = MainMoneyHandler::Instance();
  coins.UpdateBalance.Add(this, &UniversalScreen::OnMainBalanceChanged);
  // The balance may have changed while the screen was hidden and not listening, so the counter
  // jumps to it without counting.
  RefreshCurrencyCount(std::string(Olvaren::ResourcesFramework::RewardTypes::CurrencyMain), coins.Balance(), false);
}

void UniversalScreen::Hide(const ScreenBaseHideInfo* data) {
  const bool wasShown = IsActive();
  ScreenBase::Hide(data);
  if (!wasShown) return;
  // Asks only for an existing handler; if it is already gone there is nothing to unsubscribe from.
  if (MainMoneyHandler* coins = MainMoneyHandler::ExistingInstance()) {
    coins->UpdateBalance.Remove(this, &UniversalScreen::OnMainBalanceChanged);
  }
}

void UniversalScreen::OnMainBalanceChanged(CurrencyUpdateData data) {
  RefreshCurrencyCount(std::string(Olvaren::ResourcesFramework::RewardTypes::CurrencyMain), data.newBalance, true);
}

// Returns the first entry with this type, or null; a later duplicate is never reached. The pointer
// goes into the vector and holds only while the vector is unchanged.
CustomCurrencyAnimateInfo* UniversalScreen::FindInfo(const std::string& type) {
  for (CustomCurrencyAnimateInfo& info : currencyAnimateInfos) {
    if (info.Type == type) return &info;
  }
  return nullptr;
}

int UniversalScreen::ShownCount(const std::string& type) const {
  auto found = currentCurrenciesCount.find(type);
  return found == currentCurrenciesCount.end() ? 0 : found->second;
}

void UniversalScreen::RefreshCurrencyCount(const std::string& type, int newCount, bool isAnimate) {
  CustomCurrencyAnimateInfo* info = FindInfo(type);
  if (info == nullptr) return;
  // Two tweens on one label would write over each other, so the running one ends first, also for a
  // direct write. On first use the map creates an empty handle here.
  countTweeners[type].Kill();
  if (!isAnimate) {
    WriteCount(*info, newCount);
    return;
  }
  engine::Ref<UniversalScreen> self(this);
  countTweeners[type] = engine::TweenFromTo(
                            ShownCount(type), newCount,
                            [self, type](int count) {
                              UniversalScreen* screen = self.Get();
                              // The screen and the entry are looked up at each step, so the tween
                              // keeps no pointer to either between steps.
                              CustomCurrencyAnimateInfo* entry = screen ? screen->FindInfo(type) : nullptr;
                              if (entry) screen->WriteCount(*entry, count);
                            },
                            durationOfAccrual)
                            .SetTarget(*this);
}

void UniversalScreen::WriteCount(CustomCurrencyAnimateInfo& info, int count) {
  // Recorded even when the entry has no label, so that ShownCount and the next tween still have
  // their starting value.
  currentCurrenciesCount[info.Type] = count;
  if (engine::Text* label = info.CurrencyText.Get()) label->SetText(std::to_string(count));
}

void UniversalScreen::BounceCurrency(const std::string& type) {
  CustomCurrencyAnimateInfo* info = FindInfo(type);
  ::CurrencyAnimationController* controller = info ? info->CurrencyAnimationController.Get() : nullptr;
  // A bounce is only decoration: without a counter, controller or settings it is skipped with no
  // log.
  if (controller && info->AnimationInfo) controller->BounceTargetPoint(*info->AnimationInfo);
}

void UniversalScreen::PlayCurrencyAnimation(const std::string& type, const CurrencyAnimationSpawnInfo& spawnInfo,
                                            std::function<void()> animationCallback,
                                            std::function<void()> firstCollideCallback) {
  CustomCurrencyAnimateInfo* info = FindInfo(type);
  // A missing entry passes on null settings; the overload below then finds no controller and runs
  // both callbacks itself.
  PlayCurrencyAnimation(type, spawnInfo, info ? info->AnimationInfo : nullptr, std::move(animationCallback),
                        std::move(firstCollideCallback));
}

void UniversalScreen::PlayCurrencyAnimation(const std::string& type, const CurrencyAnimationSpawnInfo& spawnInfo,
                                            std::shared_ptr<const CurrencyAnimationSettings> settings,
                                            std::function<void()> animationCallback,
                                            std::function<void()> firstCollideCallback) {
  CustomCurrencyAnimateInfo* info = FindInfo(type);
  ::CurrencyAnimationController* controller = info ? info->CurrencyAnimationController.Get() : nullptr;
  // True both for an unknown currency and for an entry whose controller is not set.
  if (controller == nullptr) {
    // Callers credit on the first arrival and go on at the end: both must come,
    // or a reward screen would wait for ever behind its blocker.
    engine::LogError("UniversalScreen: no counter for currency " + type + "; nothing is played");
    if (firstCollideCallback) firstCollideCallback();
    if (animationCallback) animationCallback();
    return;
  }
  controller->Play(spawnInfo, std::move(settings), std::move(animationCallback), std::move(firstCollideCallback));
}
