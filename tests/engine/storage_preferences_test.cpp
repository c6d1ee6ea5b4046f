/*
 * Exercises the preference store against a real temporary folder. Tests change it through one
 * Preferences object and read it back through another built on the same folder, so a value that
 * comes back there has been through the disk. One test damages the file by hand between a write
 * and a read, and another runs a SaveSerializer in the same folder to show that clearing either
 * store spares the other.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/storage/posix_file_system.h"
#include "engine/storage/preferences.h"
#include "engine/storage/save_file_serializer.h"
#include "storage_test_folder.h"
#include "support/log_capture.h"

namespace {

using engine::Preferences;
using storage_test::TempFolder;
using testing_support::ScopedLogCapture;

class PreferencesTest : public ::testing::Test {
 protected:
  Preferences Fresh() { return Preferences(folder.Path(), fileSystem); }
  TempFolder folder;
  engine::PosixFileSystem fileSystem;
};

TEST_F(PreferencesTest, KeysStateByStateSurviveAFreshReader) {
  Preferences preferences = Fresh();
  // Builds a new reader on every call and puts the same questions to it and to the long-lived
  // object, so memory and disk must agree after each step.
  auto expect = [&](const char* step, bool streak, bool progress, int streakValue) {
    SCOPED_TRACE(step);
    Preferences reader = Fresh();
    for (Preferences* p : {&preferences, &reader}) {
      EXPECT_EQ(p->HasKey("LoseStreakCounter"), streak);
      EXPECT_EQ(p->HasKey("example_progress_controller"), progress);
      // The fallback 3 is never stored here (the test writes 1 and 5), so reading 3 means the key
      // is absent.
      EXPECT_EQ(p->GetInt("LoseStreakCounter", 3), streakValue);
    }
  };
  expect("empty", false, false, 3);
  preferences.SetInt("LoseStreakCounter", 1);
  preferences.SetInt("example_progress_controller", 2);
  preferences.SetFloat("volume", 0.25f);
  preferences.SetString("language", "\xD0\xA0\xD1\x83\xD1\x81");
  expect("set", true, true, 1);
  // 0.25 has an exact binary form, so plain equality is fair here.
  EXPECT_EQ(Fresh().GetFloat("volume"), 0.25f);
  EXPECT_EQ(Fresh().GetString("language"), "\xD0\xA0\xD1\x83\xD1\x81");
  preferences.DeleteKey("example_progress_controller");
  expect("key deleted", true, false, 1);
  preferences.DeleteAll();
  expect("all deleted", false, false, 3);
  // Clearing must remove the file itself, not leave an empty one behind.
  EXPECT_FALSE(folder.Has(std::string(Preferences::FileName())));
  preferences.SetInt("LoseStreakCounter", 5);
  expect("set again", true, false, 5);
}

TEST_F(PreferencesTest, TheFileIsWrittenThroughTheSealedWriterWithABackup) {
  Preferences preferences = Fresh();
  preferences.SetInt("a", 1);
  // The second write is what leaves a backup, and that backup holds a = 1.
  preferences.SetInt("a", 2);
  const std::string name(Preferences::FileName());
  // rfind with position 0 can match only at the very start, which makes this a "starts with"
  // check.
  EXPECT_EQ(folder.Read(name).rfind("cutline-prefs 1 ", 0), 0u);
  EXPECT_TRUE(folder.Has(name + ".bak"));
  // A damaged primary falls back to the backup.
  folder.Write(name, "junk");
  ScopedLogCapture log;
  // Gives 1, not 2: the backup is one write behind the primary.
  EXPECT_EQ(Fresh().GetInt("a"), 1);
  EXPECT_EQ(log.Warnings(), 1);
}

TEST_F(PreferencesTest, WrongTypesAndUnstorableValuesLogOneErrorAndKeepTheOldValue) {
  Preferences preferences = Fresh();
  preferences.SetString("name", "x");
  preferences.SetFloat("ratio", 1.5f);
  struct Case {
    const char* name;
    std::function<void(Preferences&)> act;
  };
  // The fallbacks (4 and "d") differ from what is stored, so a converted value cannot pass for the
  // default.
  const std::vector<Case> cases = {
      {"string as int", [](Preferences& p) { EXPECT_EQ(p.GetInt("name", 4), 4); }},
      {"float as int", [](Preferences& p) { EXPECT_EQ(p.GetInt("ratio", 4), 4); }},
      {"float as string", [](Preferences& p) { EXPECT_EQ(p.GetString("ratio", "d"), "d"); }},
      {"NaN", [](Preferences& p) { p.SetFloat("ratio", std::numeric_limits<float>::quiet_NaN()); }},
      {"invalid UTF-8", [](Preferences& p) { p.SetString("name", "\xFF"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedLogCapture log;
    c.act(preferences);
    EXPECT_EQ(log.Errors(), 1);
  }
  EXPECT_EQ(Fresh().GetFloat("ratio"), 1.5f);
  EXPECT_EQ(Fresh().GetString("name"), "x");
}

TEST_F(PreferencesTest, SaveFilesAndPreferencesShareTheFolderWithoutTouchingEachOther) {
  Preferences preferences = Fresh();
  engine::SaveSerializer saves(folder.Path(), fileSystem);
  preferences.SetInt("LoseStreakCounter", 2);
  saves.Save("completed_levels_count", 9);
  preferences.DeleteAll();
  EXPECT_EQ(engine::SaveSerializer(folder.Path(), fileSystem).Load("completed_levels_count", 0), 9);
  // Stored again because the DeleteAll above removed it; the serializer's DeleteAll needs
  // something to spare.
  preferences.SetInt("LoseStreakCounter", 2);
  saves.DeleteAll();
  EXPECT_EQ(Fresh().GetInt("LoseStreakCounter"), 2);
}

}  // namespace
