#pragma once
#include <string>

#include "meta/currencies/main_money_handler.h"
#include "meta/rewards/currency_reward_so.h"

namespace Olvaren::ResourcesFramework::Demo {

// An amount of coins.
class MainCurrencyRewardSO : public CurrencyRewardSO<MainMoneyHandler> {
  ENGINE_TYPE(MainCurrencyRewardSO)

 public:
  bool CanCollect() const override { return true; }
  float RewardWeight() const override { return 0.0f; }
  std::string RewardType() const override;
  std::string Icon() const override;
  std::string Text() const override { return "Coins"; }
  MainMoneyHandler& Handler() const override { return MainMoneyHandler::Instance(); }

  // The authored amount alone: the multiplier is not part of how it prints.
  std::string ToString() const override { return std::to_string(amountToAdd); }
};

}  // namespace Olvaren::ResourcesFramework::Demo
