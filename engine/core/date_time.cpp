/*
 * Converts between a microsecond count, calendar fields and ISO-8601 text. Text goes through
 * Parse, which checks the shape, and then FromCalendar, which checks the values; the JSON
 * functions build on Parse and ToIsoString. The way back splits the count into a day index and a
 * time within the day, rounding down so that dates before 1970 work as well. Each path that makes
 * a value either clamps it or has checked its fields, so the count stays within Min and Max.
 */
#include "engine/core/date_time.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace engine {
namespace {

constexpr int64_t kMicrosecondsPerSecond = 1000000;
constexpr int64_t kMicrosecondsPerDay = 86400 * kMicrosecondsPerSecond;

// Division rounded down, where plain division rounds towards zero. For -1 microsecond and a day's
// length, a / b is 0, the remainder is not zero and the signs differ, so the result is -1: the day
// before the epoch.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

std::chrono::year_month_day CalendarDay(int64_t microseconds) {
  const auto days = std::chrono::sys_days{std::chrono::days{FloorDiv(microseconds, kMicrosecondsPerDay)}};
  return std::chrono::year_month_day{days};
}

// Reads exactly `count` decimal digits; false on anything else.
bool ReadDigits(std::string_view text, size_t& at, size_t count, int& out) {
  // On failure neither `at` nor `out` has changed.
  if (at + count > text.size()) return false;
  int value = 0;
  for (size_t i = 0; i < count; ++i) {
    const char c = text[at + i];
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  at += count;
  out = value;
  return true;
}

bool Expect(std::string_view text, size_t& at, char c) {
  if (at >= text.size() || text[at] != c) return false;
  ++at;
  return true;
}

}  // namespace

DateTime DateTime::FromMicroseconds(int64_t microsecondsSinceEpoch) {
  if (microsecondsSinceEpoch < kMinMicroseconds) return Min();
  if (microsecondsSinceEpoch > kMaxMicroseconds) return Max();
  return DateTime(microsecondsSinceEpoch);
}

std::optional<DateTime> DateTime::FromCalendar(int year, int month, int day, int hour, int minute, int second,
                                               int microsecond) {
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31) return std::nullopt;
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return std::nullopt;
  if (microsecond < 0 || microsecond >= kMicrosecondsPerSecond) return std::nullopt;
  const std::chrono::year_month_day date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                                         std::chrono::day{static_cast<unsigned>(day)}};
  // The day was only checked against 31 so far; this refuses 30 February, and 29 February outside
  // leap years.
  if (!date.ok()) return std::nullopt;
  // Negative before 1970; the time of day is still added forwards from that day's midnight. The
  // count is 64-bit, which keeps the sum below from overflowing.
  const int64_t days = std::chrono::sys_days{date}.time_since_epoch().count();
  const int64_t seconds = days * 86400 + hour * 3600 + minute * 60 + second;
  return DateTime(seconds * kMicrosecondsPerSecond + microsecond);
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
  size_t at = 0;
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  // The checks run left to right and stop at the first mismatch, each moving `at` past what it
  // read.
  if (!ReadDigits(text, at, 4, year) || !Expect(text, at, '-') || !ReadDigits(text, at, 2, month) ||
      !Expect(text, at, '-') || !ReadDigits(text, at, 2, day) || !Expect(text, at, 'T') ||
      !ReadDigits(text, at, 2, hour) || !Expect(text, at, ':') || !ReadDigits(text, at, 2, minute) ||
      !Expect(text, at, ':') || !ReadDigits(text, at, 2, second)) {
    return std::nullopt;
  }
  int microsecond = 0;
  if (at < text.size() && text[at] == '.') {
    ++at;
    int digits = 0;
    // Stops after six digits; a seventh is then found where the 'Z' must be, and the text is
    // refused.
    while (at < text.size() && text[at] >= '0' && text[at] <= '9' && digits < 6) {
      microsecond = microsecond * 10 + (text[at] - '0');
      ++at;
      ++digits;
    }
    if (digits == 0) return std::nullopt;
    // Scales a short fraction up to microseconds: ".5" reads as 5 and becomes 500000.
    for (int i = digits; i < 6; ++i) microsecond *= 10;
  }
  // The 'Z' must be the last character, so trailing text and numeric offsets are refused.
  if (!Expect(text, at, 'Z') || at != text.size()) return std::nullopt;
  return FromCalendar(year, month, day, hour, minute, second, microsecond);
}

DateTime DateTime::AddSeconds(double seconds) const {
  const double target = static_cast<double>(microseconds_) + seconds * static_cast<double>(kMicrosecondsPerSecond);
  // NaN fails every comparison below and would reach the integer conversion, so it is caught first
  // and leaves the date as it is.
  if (std::isnan(target)) return *this;
  // Both ends are compared as doubles before rounding, so infinities and huge offsets saturate and
  // llround only sees values that fit.
  if (target <= static_cast<double>(kMinMicroseconds)) return Min();
  if (target >= static_cast<double>(kMaxMicroseconds)) return Max();
  return FromMicroseconds(static_cast<int64_t>(std::llround(target)));
}

double DateTime::SecondsSince(DateTime earlier) const {
  // Subtracting as integers first keeps the difference exact; the full range of years fits in 64
  // bits.
  return static_cast<double>(microseconds_ - earlier.microseconds_) / static_cast<double>(kMicrosecondsPerSecond);
}

int DateTime::Year() const { return static_cast<int>(CalendarDay(microseconds_).year()); }
int DateTime::Month() const { return static_cast<int>(static_cast<unsigned>(CalendarDay(microseconds_).month())); }
int DateTime::Day() const { return static_cast<int>(static_cast<unsigned>(CalendarDay(microseconds_).day())); }

std::string DateTime::ToIsoString() const {
  const int64_t dayIndex = FloorDiv(microseconds_, kMicrosecondsPerDay);
  // Never negative, because the day index is rounded down: -1 microsecond gives day -1 and
  // 86399999999, written as 1969-12-31T23:59:59.999999Z.
  const int64_t inDay = microseconds_ - dayIndex * kMicrosecondsPerDay;
  const std::chrono::year_month_day date{std::chrono::sys_days{std::chrono::days{dayIndex}}};
  // For example 45000 gives hour 12, minute 750 % 60 = 30 and second 0.
  const int64_t secondOfDay = inDay / kMicrosecondsPerSecond;
  char text[40];
  std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d.%06dZ", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                static_cast<int>(secondOfDay / 3600), static_cast<int>(secondOfDay / 60 % 60),
                static_cast<int>(secondOfDay % 60), static_cast<int>(inDay % kMicrosecondsPerSecond));
  return text;
}

void to_json(nlohmann::json& json, const DateTime& value) { json = value.ToIsoString(); }

// `value` is assigned only after the text has parsed, so it keeps its old content when this
// throws.
void from_json(const nlohmann::json& json, DateTime& value) {
  if (!json.is_string()) throw std::invalid_argument("expected a date string, found " + std::string(json.type_name()));
  const std::optional<DateTime> parsed = DateTime::Parse(json.get_ref<const std::string&>());
  if (!parsed) throw std::invalid_argument("expected an ISO-8601 UTC date, found other text");
  value = *parsed;
}

}  // namespace engine
