#pragma once
// The overlay with the currency counters (the top bar), shown together with
// the screens listed for it. While shown, the "Main" counter follows the coin
// balance, counting up or down to each new balance over durationOfAccrual.
//
// Currency is flown into a counter by that counter's CurrencyAnimationController;
// callers credit on the first arrival and go on at the end.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/tween/tween.h"
#include "ui/screen_base.h"
#include "ui/screens/custom_currency_animate_info.h"

namespace Olvaren::ResourcesFramework {
struct CurrencyUpdateData;
}

class UniversalScreen : public ScreenBase {
  ENGINE_TYPE(UniversalScreen)

 public:
  void Show() override;
  void Hide(const ScreenBaseHideInfo* data) override;

  // With the counter's own settings. A type without a counter plays nothing
  // (logged), but both callbacks still come at once, first-collide first.
  void PlayCurrencyAnimation(const std::string& type, const CurrencyAnimationSpawnInfo& spawnInfo,
                             std::function<void()> animationCallback, std::function<void()> firstCollideCallback);
  void PlayCurrencyAnimation(const std::string& type, const CurrencyAnimationSpawnInfo& spawnInfo,
                             std::shared_ptr<const CurrencyAnimationSettings> settings,
                             std::function<void()> animationCallback, std::function<void()> firstCollideCallback);
  void BounceCurrency(const std::string& type);
  void RefreshCurrencyCount(const std::string& type, int newCount, bool isAnimate);

  // The number the counter of `type` shows now; 0 before it was first written.
  int ShownCount(const std::string& type) const;

  void Reflect(engine::FieldVisitor& v) override;

 private:
  CustomCurrencyAnimateInfo* FindInfo(const std::string& type);
  void WriteCount(CustomCurrencyAnimateInfo& info, int count);
  void OnMainBalanceChanged(Olvaren::ResourcesFramework::CurrencyUpdateData data);

  float durationOfAccrual = 0.5f;  // seconds
  std::vector<CustomCurrencyAnimateInfo> currencyAnimateInfos;
  std::map<std::string, int> currentCurrenciesCount;  // by the counter's currency key
  std::map<std::string, engine::TweenHandle> countTweeners;
};
