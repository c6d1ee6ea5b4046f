/*
 * Pairs the balances after and before a change, new first, for UpdateBalance's listeners.
 */
#pragma once
#include <cstdint>

namespace Olvaren::ResourcesFramework {

struct CurrencyUpdateData {
  CurrencyUpdateData(int32_t newBalance, int32_t oldBalance) : newBalance(newBalance), oldBalance(oldBalance) {}

  int32_t newBalance;
  int32_t oldBalance;
};

}  // namespace Olvaren::ResourcesFramework
