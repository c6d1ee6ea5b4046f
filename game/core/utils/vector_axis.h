/*
 * Combines axis flags bitwise and tests them for overlap; All is -1, every bit set, so it matches
 * whichever axis is asked about.
 */
#pragma once
#include <cstdint>

// Per-axis flags for vector comparisons and masking.
enum class VectorAxis : int32_t { X = 1, Y = 2, Z = 4, All = -1 };

constexpr VectorAxis operator|(VectorAxis a, VectorAxis b) {
  return static_cast<VectorAxis>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr bool HasAxis(VectorAxis set, VectorAxis axis) {
  return (static_cast<int32_t>(set) & static_cast<int32_t>(axis)) != 0;
}
