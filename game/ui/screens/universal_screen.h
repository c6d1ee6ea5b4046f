#pragma once
// The overlay with the currency counters (the top bar), shown together with
// the screens listed for it. While shown, the "Main" counter follows the coin
// balance, counting up or down to each new balance over durationOfAccrual.
//
// Currency arriving at a counter pops its icon. The arrival itself is not yet
// flown: PlayCurrencyAnimation reports the first arrival at once and the end of
// the animation once the counter has counted up, so callers that credit on the
// first arrival and continue at the end work unchanged.
#include <functional>
#include <map>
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
  static constexpr float BounceScale = 1.25f;
  static constexpr float BounceDuration = 0.12f;  // seconds each way, real time

  void Show() override;
  void Hide(const ScreenBaseHideInfo* data) override;

  void PlayCurrencyAnimation(const std::string& type, std::function<void()> animationCallback,
                             std::function<void()> firstCollideCallback);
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
  std::map<std::string, engine::TweenHandle> bounceTweeners;
};
