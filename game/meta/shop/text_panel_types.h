#pragma once
// What the line under a shop button shows: a plain text, an action caption, or a price.
#include <cstdint>
#include <span>

#include "engine/assets/field_type.h"

enum class TextPanelTypes : int32_t {
  Info = 0,
  Action = 1,
  PriceMainCurrency = 2,
  PricePremiumCurrency = 3,
  PriceAds = 4,
};

inline constexpr engine::EnumName kTextPanelTypesNames[] = {
    {"Info", 0}, {"Action", 1}, {"PriceMainCurrency", 2}, {"PricePremiumCurrency", 3}, {"PriceAds", 4}};
constexpr std::span<const engine::EnumName> EnumNames(TextPanelTypes) { return kTextPanelTypesNames; }
