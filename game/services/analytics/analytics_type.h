#pragma once
// Which back-ends an event goes to: a back-end takes an event when every bit of
// its own type is in the event's mask.
#include <cstdint>

enum class AnalyticsType : int32_t {
  None = 0,
  Editor = 1,
  Service = 2,
  All = -1,
};

// Also true for a back-end of type None, which therefore receives every event.
constexpr bool AnalyticsTypeAccepts(AnalyticsType types, AnalyticsType backEnd) {
  const auto mask = static_cast<uint32_t>(types);
  const auto bits = static_cast<uint32_t>(backEnd);
  return (mask & bits) == bits;
}
