/*
 * Reads UTC from the system clock and the local offset from the C library's time-zone rules.
 */
#include "engine/platform/calendar_clock.h"

#include <chrono>
#include <ctime>

namespace engine {

DateTime SystemCalendarClock::UtcNow() const {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  return DateTime::FromMicroseconds(std::chrono::duration_cast<std::chrono::microseconds>(now).count());
}

int SystemCalendarClock::UtcOffsetSeconds(DateTime utc) const {
  const std::time_t seconds = static_cast<std::time_t>(utc.Microseconds() / 1000000);
  std::tm local{};
  // The result goes into the caller's own tm, not a shared buffer; on failure local time equals
  // UTC.
  if (localtime_r(&seconds, &local) == nullptr) return 0;
  return static_cast<int>(local.tm_gmtoff);
}

}  // namespace engine
