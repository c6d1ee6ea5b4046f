#pragma once
// engine::DateTime: a point in calendar time, UTC, to the microsecond.
//  - Held as microseconds since 1970-01-01T00:00:00Z; the range is the years 1 to 9999,
//    so every value has a four-digit ISO-8601 form. Arithmetic saturates at the ends.
//  - Time zones are not its business: local time comes from the device facts.
//  - Files hold the ISO-8601 text, "2024-03-01T12:30:00.000000Z"; to_json/from_json use it.
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class DateTime {
 public:
  // The Unix epoch.
  constexpr DateTime() = default;

  // The earliest representable date: 0001-01-01T00:00:00Z.
  static constexpr DateTime Min() { return DateTime(kMinMicroseconds); }
  // The latest: 9999-12-31T23:59:59.999999Z.
  static constexpr DateTime Max() { return DateTime(kMaxMicroseconds); }

  // Clamped to [Min, Max].
  static DateTime FromMicroseconds(int64_t microsecondsSinceEpoch);
  // Empty when a field is out of range or the day does not exist in that month.
  static std::optional<DateTime> FromCalendar(int year, int month, int day, int hour = 0, int minute = 0,
                                              int second = 0, int microsecond = 0);
  // Accepts "YYYY-MM-DDTHH:MM:SS" with an optional fraction of 1 to 6 digits, then "Z".
  static std::optional<DateTime> Parse(std::string_view text);

  int64_t Microseconds() const { return microseconds_; }  // since the epoch, UTC

  DateTime AddSeconds(double seconds) const;
  DateTime AddDays(double days) const { return AddSeconds(days * 86400.0); }
  // Seconds from `earlier` to this one; negative when `earlier` is later.
  double SecondsSince(DateTime earlier) const;

  int Year() const;
  int Month() const;  // 1..12
  int Day() const;    // 1..31

  // Always the full form with six fraction digits.
  std::string ToIsoString() const;

  auto operator<=>(const DateTime&) const = default;

 private:
  static constexpr int64_t kMinMicroseconds = -62135596800LL * 1000000;              // year 1
  static constexpr int64_t kMaxMicroseconds = 253402300799LL * 1000000 + 999999;     // year 9999
  constexpr explicit DateTime(int64_t microseconds) : microseconds_(microseconds) {}

  int64_t microseconds_ = 0;
};

// Throws std::invalid_argument when the text is not a date this type writes.
void to_json(nlohmann::json& json, const DateTime& value);
void from_json(const nlohmann::json& json, DateTime& value);

}  // namespace engine
