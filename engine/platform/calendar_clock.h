#pragma once
// engine::CalendarClock: where calendar time (dates, wall-clock hours) comes from.
//  - Separate from engine::Clock, which only measures real seconds since start: a calendar
//    date can jump (the player changes the phone's time) and tests pin it to a chosen day.
//  - DateTime is UTC; local time is UTC plus the offset the clock reports for that instant.
//  - The system clock reads the OS; the manual clock moves only when told.
#include "engine/core/date_time.h"

namespace engine {

class CalendarClock {
 public:
  virtual ~CalendarClock() = default;
  virtual DateTime UtcNow() const = 0;
  // Seconds east of UTC of the local time zone at `utc` (daylight saving included).
  virtual int UtcOffsetSeconds(DateTime utc) const = 0;

  // The local wall-clock time, held in a DateTime as if it were UTC.
  DateTime LocalNow() const {
    const DateTime now = UtcNow();
    return now.AddSeconds(UtcOffsetSeconds(now));
  }
};

class SystemCalendarClock final : public CalendarClock {
 public:
  DateTime UtcNow() const override;
  int UtcOffsetSeconds(DateTime utc) const override;
};

class ManualCalendarClock final : public CalendarClock {
 public:
  explicit ManualCalendarClock(DateTime now = {}, int utcOffsetSeconds = 0) : now_(now), offset_(utcOffsetSeconds) {}
  DateTime UtcNow() const override { return now_; }
  int UtcOffsetSeconds(DateTime) const override { return offset_; }

  void Set(DateTime now) { now_ = now; }
  void Advance(double seconds) { now_ = now_.AddSeconds(seconds); }
  void SetUtcOffsetSeconds(int seconds) { offset_ = seconds; }

 private:
  DateTime now_;
  int offset_;
};

}  // namespace engine
