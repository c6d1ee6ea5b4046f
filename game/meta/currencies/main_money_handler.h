#pragma once
#include <string_view>

#include "meta/currencies/currency_handler.h"

namespace Olvaren::ResourcesFramework::Demo {

// The coins: earned in levels, spent in the shop and on income cards.
class MainMoneyHandler : public CurrencyHandler<MainMoneyHandler> {
  ENGINE_TYPE(MainMoneyHandler)

 public:
  std::string_view SaveKey() const override { return "CURRENCY_MAIN"; }
};

}  // namespace Olvaren::ResourcesFramework::Demo
