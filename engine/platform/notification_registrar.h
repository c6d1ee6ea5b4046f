#pragma once
// engine::NotificationRegistrar: local notifications the operating system shows while the
// game is closed, scheduled by category.
//  - A notification fires first at fireDate, then every repeatInterval, count times in all
//    (count below 1 means 1; an interval of 0 or less means once).
//  - Scheduling again with a non-empty identifier already scheduled replaces that entry.
//  - Two events, raised on the main thread, carry (category id, data):
//    OnLaunchedFromNotification when this run was opened by tapping one (asked for with
//    CheckLaunchedFromNotification), OnNotificationArrived when one comes due while the
//    game runs in the foreground.
//  - Back-ends: DesktopNotificationRegistrar (a schedule file, arrivals checked each frame)
//    and FakeNotificationRegistrar for tests.
#include <string>
#include <string_view>

#include "engine/core/date_time.h"
#include "engine/core/event.h"

namespace engine {

struct LocalNotification {
  std::string identifier;
  std::string title;
  std::string subtitle;
  std::string body;
  std::string categoryIdentifier;
  std::string data;  // handed back with the events
  bool showBadge = false;
  std::string channelName;
  std::string channelDescription;
  std::string largeIconId;
  std::string smallIconId;
  bool operator==(const LocalNotification&) const = default;
};

struct NotificationTiming {
  DateTime fireDate;                   // UTC
  double repeatIntervalSeconds = 0.0;  // between showings
  int count = 1;                       // showings in all
};

class NotificationRegistrar {
 public:
  virtual ~NotificationRegistrar() = default;

  virtual void Schedule(const LocalNotification& notification, const NotificationTiming& timing) = 0;
  // Removes every scheduled notification of the category.
  virtual void ResetCategory(std::string_view categoryId) = 0;
  virtual void SetFocused(bool focused) = 0;
  // Whether a notification opened this run; the first call raises OnLaunchedFromNotification.
  virtual bool CheckLaunchedFromNotification() = 0;

  Event<const std::string&, const std::string&> OnLaunchedFromNotification;  // category id, data
  Event<const std::string&, const std::string&> OnNotificationArrived;       // category id, data
};

}  // namespace engine
