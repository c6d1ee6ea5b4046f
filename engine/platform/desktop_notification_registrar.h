#pragma once
// engine::DesktopNotificationRegistrar: the schedule lives in FileName() in the data folder
// (through SealedFileStore, so a crash never tears it), and is checked against a
// CalendarClock in each frame's ProcessInput.
//  - In the foreground a due notification raises OnNotificationArrived once, however many
//    of its showings came due since the last frame; in the background (SetFocused(false))
//    the system would have shown it, so it is logged and used up without an event.
//  - Showings that came due while the game was closed are used up when the schedule loads.
//  - A launch from a notification is known only from whoever started the game: the host
//    passes the category of the notification that opened it (--from-notification); the
//    data comes from the scheduled entry of that category, when there is one.
//  - Registered by the host as an EngineSystem and as the NotificationRegistrar service.
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/calendar_clock.h"
#include "engine/platform/notification_registrar.h"
#include "engine/scene/engine.h"
#include "engine/storage/sealed_file_store.h"

namespace engine {

class DesktopNotificationRegistrar final : public NotificationRegistrar, public EngineSystem {
 public:
  static constexpr std::string_view FileName() { return "Notifications.schedule"; }

  struct Entry {
    LocalNotification notification;
    DateTime nextFire;
    double repeatIntervalSeconds = 0.0;
    int remaining = 1;  // showings left, including nextFire's
  };

  // The folder, the file system and the clock outlive the registrar.
  DesktopNotificationRegistrar(std::string folder, FileSystem& fileSystem, const CalendarClock& clock,
                               std::optional<std::string> launchCategory = std::nullopt);

  void Schedule(const LocalNotification& notification, const NotificationTiming& timing) override;
  void ResetCategory(std::string_view categoryId) override;
  void SetFocused(bool focused) override { focused_ = focused; }
  bool CheckLaunchedFromNotification() override;

  void ProcessInput() override;

  const std::vector<Entry>& Entries() const { return entries_; }

 private:
  void Load();
  void Save();
  // Uses up the showings due by `now`; returns how many there were.
  static int ConsumeDue(Entry& entry, DateTime now);

  SealedFileStore store_;
  const CalendarClock& clock_;
  std::optional<std::string> launchCategory_;
  std::vector<Entry> entries_;
  bool focused_ = true;
  bool launchReported_ = false;
  bool launchPending_ = false;
  std::string launchData_;
};

}  // namespace engine
