#pragma once
// The kinds of advertisement. Their names are what analytics receives.
#include <string_view>

enum class AdType {
  None = 0,
  Interstitial = 1,
  Rewarded = 2,
  Banner = 3,
};

constexpr std::string_view AdTypeName(AdType type) {
  switch (type) {
    case AdType::None: return "None";
    case AdType::Interstitial: return "Interstitial";
    case AdType::Rewarded: return "Rewarded";
    case AdType::Banner: return "Banner";
  }
  return "None";
}
