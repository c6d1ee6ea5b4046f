/*
 * Drives the desktop notification registrar with a calendar clock moved by hand, so minutes of
 * schedule pass in a few frames. The fixture keeps the world, file system and clock for the whole
 * test, while Open and Close replace the registrar to imitate a restart: what the new one knows
 * must come from the data folder. Its two events append category and data pairs to arrived and
 * launched, which the tests compare in order. Nothing is delivered until a frame is stepped.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/desktop_notification_registrar.h"
#include "engine/storage/posix_file_system.h"
#include "support/log_capture.h"
#include "support/test_world.h"

namespace {

using engine::DateTime;
using engine::DesktopNotificationRegistrar;
using Arrival = std::pair<std::string, std::string>;

class NotificationsTest : public ::testing::Test {
 protected:
  void SetUp() override { Open(); }
  void TearDown() override { Close(); }

  // Closes any open registrar first, so a second call acts as a restart. The listeners are added
  // before the registrar joins the engine, so no frame can raise an event unheard.
  void Open(std::optional<std::string> launchCategory = std::nullopt) {
    Close();
    registrar = std::make_unique<DesktopNotificationRegistrar>(world.DataDir(), fileSystem, clock, launchCategory);
    registrar->OnNotificationArrived.Add([this](const std::string& c, const std::string& d) { arrived.emplace_back(c, d); });
    registrar->OnLaunchedFromNotification.Add([this](const std::string& c, const std::string& d) { launched.emplace_back(c, d); });
    world.GetEngine().AddSystem(*registrar);
  }
  void Close() {
    // The engine was given a reference, so the registrar leaves it before being destroyed. The
    // null check lets TearDown run after a test that has already closed it.
    if (registrar) world.GetEngine().RemoveSystem(*registrar);
    registrar.reset();
  }
  // Steps one frame `seconds` of calendar time later.
  void After(double seconds) {
    // The clock moves first, so the stepped frame already sees the new time.
    clock.Advance(seconds);
    world.Step();
  }
  static engine::LocalNotification Notification(std::string id, std::string category, std::string data = "d") {
    engine::LocalNotification n;
    n.identifier = std::move(id);
    n.title = "Come back";
    n.body = "Your chest is ready";
    n.categoryIdentifier = std::move(category);
    n.data = std::move(data);
    return n;
  }
  // The fire date is counted from the clock's present time, so call this at the moment of
  // scheduling. The defaults describe a single showing.
  engine::NotificationTiming In(double seconds, double interval = 0.0, int count = 1) const {
    return {clock.UtcNow().AddSeconds(seconds), interval, count};
  }

  testing_support::TestWorld world;
  engine::PosixFileSystem fileSystem;
  engine::ManualCalendarClock clock{*DateTime::FromCalendar(2024, 1, 1, 12)};
  std::unique_ptr<DesktopNotificationRegistrar> registrar;
  std::vector<Arrival> arrived;
  std::vector<Arrival> launched;
};

// Showings fall at 10, 70 and 130 s. The steps land on 9, 10, 69, 70 and 130, which shows that a
// showing is due exactly at its date and not a second earlier. After the third the entry is
// removed.
TEST_F(NotificationsTest, ArrivesAtItsFireDateAndRepeatsItsCount) {
  registrar->Schedule(Notification("a", "daily", "chest"), In(10.0, 60.0, 3));
  After(9.0);
  EXPECT_TRUE(arrived.empty());
  After(1.0);
  EXPECT_EQ(arrived, (std::vector<Arrival>{{"daily", "chest"}}));
  After(59.0);
  EXPECT_EQ(arrived.size(), 1u);
  After(1.0);
  After(60.0);
  EXPECT_EQ(arrived.size(), 3u);
  EXPECT_TRUE(registrar->Entries().empty());
  After(600.0);
  EXPECT_EQ(arrived.size(), 3u);
}

// Showings are due at 1, 11, 21, 31 and 41 s. At 35 s four have passed, which gives one arrival
// and leaves 5 - 4 = 1; the step to 45 s delivers the last.
TEST_F(NotificationsTest, ShowingsMissedInOneGapArriveOnceAndUseUpTheCount) {
  registrar->Schedule(Notification("a", "c"), In(1.0, 10.0, 5));
  After(35.0);  // four showings came due at once
  EXPECT_EQ(arrived.size(), 1u);
  ASSERT_EQ(registrar->Entries().size(), 1u);
  EXPECT_EQ(registrar->Entries()[0].remaining, 1);
  After(10.0);
  EXPECT_EQ(arrived.size(), 2u);
  EXPECT_TRUE(registrar->Entries().empty());
}

TEST_F(NotificationsTest, ScheduleSurvivesARestartAndShowingsDueWhileClosedAreUsedUp) {
  registrar->Schedule(Notification("soon", "c1", "one"), In(30.0));
  registrar->Schedule(Notification("later", "c2", "two"), In(100.0, 100.0, 3));
  Close();
  clock.Advance(150.0);  // "soon" and the first "later" showed while the game was closed
  Open();
  // At 150 s "soon" (30 s) is spent, and "later" (100, 200 and 300 s) has used one of three.
  // Neither missed showing is raised after the restart; the next arrival is the one at 200 s.
  ASSERT_EQ(registrar->Entries().size(), 1u);
  EXPECT_EQ(registrar->Entries()[0].notification, Notification("later", "c2", "two"));
  EXPECT_EQ(registrar->Entries()[0].remaining, 2);
  After(50.0);
  EXPECT_EQ(arrived, (std::vector<Arrival>{{"c2", "two"}}));
}

TEST_F(NotificationsTest, ResetReplaceAndCountRules) {
  registrar->Schedule(Notification("a", "promo"), In(10.0));
  registrar->Schedule(Notification("b", "promo"), In(10.0));
  registrar->Schedule(Notification("c", "daily", "old"), In(10.0));
  registrar->Schedule(Notification("c", "daily", "new"), In(20.0));  // same identifier: replaced
  registrar->Schedule(Notification("", "zero", "x"), In(5.0, 10.0, 0));  // count below 1 means once
  registrar->Schedule(Notification("", "zero", "y"), In(5.0, 0.0, 4));   // no interval means once
  // Six calls leave five entries, because the second "c" replaced the first. The two empty
  // identifiers do not replace each other.
  EXPECT_EQ(registrar->Entries().size(), 5u);
  registrar->ResetCategory("promo");
  registrar->ResetCategory("unknown");
  Close();
  Open();
  ASSERT_EQ(registrar->Entries().size(), 3u);
  After(100.0);
  // One frame delivers all three in the order they were scheduled, not by date: "c" is due at 20
  // s, yet comes before the two due at 5 s.
  EXPECT_EQ(arrived, (std::vector<Arrival>{{"daily", "new"}, {"zero", "x"}, {"zero", "y"}}));
  After(100.0);
  EXPECT_EQ(arrived.size(), 3u);
}

TEST_F(NotificationsTest, InTheBackgroundTheSystemShowsThemInstead) {
  testing_support::ScopedLogCapture log;
  registrar->Schedule(Notification("a", "c"), In(1.0));
  registrar->SetFocused(false);
  After(2.0);
  EXPECT_TRUE(arrived.empty());
  // A showing made while unfocused uses up the entry just as an arrival does, so regaining focus
  // does not deliver it later.
  EXPECT_TRUE(registrar->Entries().empty());
  EXPECT_TRUE(log.Contains("Notification shown by the system: Come back"));
  registrar->SetFocused(true);
  registrar->Schedule(Notification("b", "c"), In(1.0));
  After(2.0);
  EXPECT_EQ(arrived.size(), 1u);
}

TEST_F(NotificationsTest, LaunchIsReportedOnlyWhenANotificationOpenedTheGame) {
  EXPECT_FALSE(registrar->CheckLaunchedFromNotification());
  world.Step();
  EXPECT_TRUE(launched.empty());

  registrar->Schedule(Notification("a", "daily", "reward-3"), In(1000.0));
  // Just the category is passed in; the data "reward-3" has to be found in the schedule saved by
  // the previous registrar.
  Open("daily");
  EXPECT_TRUE(registrar->CheckLaunchedFromNotification());
  EXPECT_TRUE(launched.empty());  // raised in the next frame, not inside the call
  world.Step();
  // Asking again still answers true but does not raise the event a second time.
  EXPECT_TRUE(registrar->CheckLaunchedFromNotification());
  world.Step();
  EXPECT_EQ(launched, (std::vector<Arrival>{{"daily", "reward-3"}}));
}

TEST_F(NotificationsTest, UnreadableScheduleIsSetAsideWithAnError) {
  registrar->Schedule(Notification("a", "c"), In(10.0));
  Close();
  // The backup is spoiled as well, so no good copy is left to load from.
  for (const char* name : {"/Notifications.schedule", "/Notifications.schedule.bak"}) {
    std::ofstream(world.DataDir() + name, std::ios::binary | std::ios::trunc) << "garbage";
  }
  testing_support::ScopedLogCapture log;
  Open();
  EXPECT_TRUE(registrar->Entries().empty());
  EXPECT_GE(log.Errors(), 1);
  // A bad file must not block later saving: the new entry has to survive another restart.
  registrar->Schedule(Notification("b", "c"), In(10.0));
  Close();
  Open();
  EXPECT_EQ(registrar->Entries().size(), 1u);
}

}  // namespace
