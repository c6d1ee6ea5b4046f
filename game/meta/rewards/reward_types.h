#pragma once
#include <string_view>

namespace Olvaren::ResourcesFramework {

// Compared by value. "Main" is also the currency key of the on-screen counters.
struct RewardTypes {
  static constexpr std::string_view CurrencyMain = "Main";
  static constexpr std::string_view Skin = "Skin";
  static constexpr std::string_view Key = "Key";
  static constexpr std::string_view Chest = "Chest";
};

}  // namespace Olvaren::ResourcesFramework
