/*
 * Checks that DateTime converts to ISO text and JSON and back without loss, that its parser is
 * strict, and that its arithmetic stops at the ends of the range. Values have microsecond
 * resolution and run from year 1 to the end of year 9999.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/date_time.h"

namespace {

using engine::DateTime;

TEST(DateTime, IsoTextRoundTripsAcrossTheWholeRange) {
  struct Case {
    const char* name;
    DateTime value;
    const char* text;
  };
  // One microsecond before the epoch is a negative offset, so splitting it into date and time must
  // round down, not toward zero. The 42 microseconds check that the fraction is padded to six
  // digits.
  const Case cases[] = {
      {"epoch", DateTime(), "1970-01-01T00:00:00.000000Z"},
      {"min", DateTime::Min(), "0001-01-01T00:00:00.000000Z"},
      {"max", DateTime::Max(), "9999-12-31T23:59:59.999999Z"},
      {"before the epoch", *DateTime::FromCalendar(1969, 12, 31, 23, 59, 59, 999999), "1969-12-31T23:59:59.999999Z"},
      {"leap day", *DateTime::FromCalendar(2024, 2, 29, 12, 30, 5, 42), "2024-02-29T12:30:05.000042Z"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.value.ToIsoString(), c.text);
    EXPECT_EQ(DateTime::Parse(c.text), c.value);
    nlohmann::json json = c.value;
    EXPECT_EQ(json.get<DateTime>(), c.value);
  }
  EXPECT_EQ(DateTime::Min().Year(), 1);
  EXPECT_EQ(DateTime::FromCalendar(2024, 2, 29)->Month(), 2);
  EXPECT_EQ(DateTime::FromCalendar(2024, 2, 29)->Day(), 29);
}

TEST(DateTime, ParseAcceptsShortFractionsAndRejectsAnythingElse) {
  EXPECT_EQ(DateTime::Parse("2024-03-01T10:00:00Z"), DateTime::FromCalendar(2024, 3, 1, 10));
  // Fraction digits count from the left, so ".5" is 500000 microseconds, not 5.
  EXPECT_EQ(DateTime::Parse("2024-03-01T10:00:00.5Z"), DateTime::FromCalendar(2024, 3, 1, 10, 0, 0, 500000));
  // Covers dates missing from the calendar (29 February 2023), hour 24, a point with no digits, a
  // seventh fraction digit, trailing text, and a sign standing where a year digit belongs.
  for (const char* bad : {"", "2024-03-01", "2024-03-01T10:00:00", "2024-02-30T00:00:00Z", "2023-02-29T00:00:00Z",
                          "0000-01-01T00:00:00Z", "2024-13-01T00:00:00Z", "2024-03-01T24:00:00Z",
                          "2024-03-01T10:00:00.Z", "2024-03-01T10:00:00.1234567Z", "2024-03-01T10:00:00Z ",
                          "+024-03-01T10:00:00Z", "2024-03-01 10:00:00Z"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(DateTime::Parse(bad));
  }
  EXPECT_THROW(nlohmann::json(5).get<DateTime>(), std::invalid_argument);
}

TEST(DateTime, ArithmeticAndOrderSaturateAtTheEnds) {
  const DateTime start = *DateTime::FromCalendar(2024, 12, 31, 23, 0, 0);
  EXPECT_EQ(start.AddSeconds(3600).ToIsoString(), "2025-01-01T00:00:00.000000Z");
  EXPECT_EQ(start.AddDays(-1).ToIsoString(), "2024-12-30T23:00:00.000000Z");
  EXPECT_DOUBLE_EQ(start.AddDays(2).SecondsSince(start), 172800.0);
  EXPECT_LT(DateTime::Min(), start);
  EXPECT_GT(DateTime::Max(), start);
  EXPECT_EQ(DateTime::Min().AddDays(-1), DateTime::Min());
  // 1e30 seconds does not fit a 64-bit microsecond count, so the limit has to apply before any
  // conversion to an integer.
  EXPECT_EQ(DateTime::Max().AddSeconds(1e30), DateTime::Max());
  // INT64_MIN microseconds lies roughly 292,000 years before the epoch, far below year 1.
  EXPECT_EQ(DateTime::FromMicroseconds(INT64_MIN), DateTime::Min());
}

}  // namespace
