#pragma once
#include <string_view>

// The counters a condition element can test, by the names the data uses.
struct ConditionUiTypes {
  static constexpr std::string_view None = "None";
  static constexpr std::string_view WinsCount = "WinsCount";
  static constexpr std::string_view BattlesCount = "BattlesCount";
};
