/*
 * Turns an authored amount and a runtime multiplier into the number handed to the currency's
 * handler. The inherited Collect asks DataForAdd, which goes through AmountToAdd, so the
 * multiplier counts at the moment of collecting. Amount leaves it out: 10 with a multiplier of 3
 * reads as 10 but grants 30.
 */
#pragma once
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/assets/field_visitor.h"
#include "engine/core/log.h"
#include "meta/rewards/customizable_reward_so.h"
#include "meta/rewards/i_has_amount.h"

namespace Olvaren::ResourcesFramework {

// An amount of one currency.
template <class THandler>
class CurrencyRewardSO : public CustomizableRewardSO<THandler, int32_t>, public IHasAmount {
 public:
  void Reflect(engine::FieldVisitor& v) override {
    CustomizableRewardSO<THandler, int32_t>::Reflect(v);
    v.Field("amountToAdd", amountToAdd);
  }

  int32_t Amount() const override { return amountToAdd; }

  float RewardMultiplier() const { return _rewardMultiplier; }
  void SetRewardMultiplier(float value) { _rewardMultiplier = value; }

  // The authored amount times the multiplier, halves to even (the default
  // rounding mode of nearbyint). A product outside int32 grants nothing.
  int32_t AmountToAdd() const {
    // Worked out in double, where each int32 is exact and the product cannot overflow as an
    // integer would. 5 x 0.5 = 2.5 gives 2, and 7 x 0.5 = 3.5 gives 4.
    const double product = std::nearbyint(static_cast<double>(amountToAdd) * static_cast<double>(_rewardMultiplier));
    // Written as a negated range test so that NaN, which fails both comparisons, is refused too;
    // casting such a value to int32 would be undefined.
    if (!(product >= std::numeric_limits<int32_t>::min() && product <= std::numeric_limits<int32_t>::max())) {
      engine::LogError("Reward " + this->Name() + ": " + std::to_string(amountToAdd) + " x " +
                       std::to_string(_rewardMultiplier) + " is not a usable amount; granting 0");
      return 0;
    }
    return static_cast<int32_t>(product);
  }

  int32_t DataForAdd() const override { return AmountToAdd(); }

  int32_t amountToAdd = 0;

 private:
  // Not reflected, so it is not part of the authored data and starts at 1.
  float _rewardMultiplier = 1.0f;
};

}  // namespace Olvaren::ResourcesFramework
