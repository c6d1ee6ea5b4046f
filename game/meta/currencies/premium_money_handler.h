#pragma once
#include <string_view>

#include "meta/currencies/currency_handler.h"

namespace Olvaren::ResourcesFramework::Demo {

// The second currency, shown as a price by the shop.
class PremiumMoneyHandler : public CurrencyHandler<PremiumMoneyHandler> {
  ENGINE_TYPE(PremiumMoneyHandler)

 public:
  std::string_view SaveKey() const override { return "CURRENCY_PREMIUM"; }
};

}  // namespace Olvaren::ResourcesFramework::Demo
