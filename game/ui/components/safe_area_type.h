#pragma once
#include <cstdint>
#include <span>

#include "engine/assets/field_type.h"

// Which insets of the safe area a rectangle keeps: both, none of them counted
// apart (Default and None both apply all), only the left and right, or only the
// top and bottom.
enum class SafeAreaType : int32_t { Default = 0, None = 1, Horizontal = 2, Vertical = 3 };

inline constexpr engine::EnumName kSafeAreaTypeNames[] = {
    {"Default", 0}, {"None", 1}, {"Horizontal", 2}, {"Vertical", 3}};
constexpr std::span<const engine::EnumName> EnumNames(SafeAreaType) { return kSafeAreaTypeNames; }
