/*
 * Checks that haptic pulses obey a switch kept in the preferences, using a fake that records what
 * it played, and that the desktop version logs a pulse only when its kind differs from the last
 * one. The switch test builds its objects twice over one folder.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/desktop_haptics.h"
#include "engine/platform/fake_haptics.h"
#include "engine/storage/posix_file_system.h"
#include "engine/storage/preferences.h"
#include "support/log_capture.h"
#include "support/test_world.h"

namespace {

using engine::HapticKind;

TEST(HapticsTest, SwitchPersistsAndGatesPulses) {
  testing_support::TempFolder folder;
  engine::PosixFileSystem fileSystem;
  {
    engine::Preferences preferences(folder.Path(), fileSystem);
    engine::FakeHaptics haptics(&preferences);
    EXPECT_TRUE(haptics.Enabled());  // on for a fresh install
    haptics.Impact(HapticKind::Light);
    haptics.Impact(HapticKind::None);
    haptics.SetEnabled(false);
    haptics.Impact(HapticKind::Heavy);
    EXPECT_EQ(haptics.Played(), std::vector<HapticKind>{HapticKind::Light});
  }
  // The first Preferences object is gone by now, so the "off" read here must come from the folder.
  engine::Preferences preferences(folder.Path(), fileSystem);
  engine::FakeHaptics reopened(&preferences);
  EXPECT_FALSE(reopened.Enabled());
  reopened.Impact(HapticKind::Success);
  EXPECT_TRUE(reopened.Played().empty());
  reopened.SetEnabled(true);
  EXPECT_TRUE(engine::FakeHaptics(&preferences).Enabled());
}

// Seven calls give three lines: the run of Light logs once, None logs nothing, and Light after
// Heavy counts as a change. Null preferences leave the pulses on.
TEST(HapticsTest, DesktopLogsOnlyWhenTheKindChanges) {
  testing_support::ScopedLogCapture log;
  engine::DesktopHaptics haptics(nullptr);
  for (HapticKind kind : {HapticKind::Light, HapticKind::Light, HapticKind::Light, HapticKind::None, HapticKind::Heavy,
                          HapticKind::Light, HapticKind::Light}) {
    haptics.Impact(kind);
  }
  std::vector<std::string> lines;
  for (const auto& line : log.Lines()) lines.push_back(line.text);
  EXPECT_EQ(lines, (std::vector<std::string>{"Haptic pulse: Light", "Haptic pulse: Heavy", "Haptic pulse: Light"}));
  EXPECT_EQ(log.Count(engine::LogLevel::Info), 3);
}

}  // namespace
