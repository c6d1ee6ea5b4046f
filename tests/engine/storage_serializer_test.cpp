/*
 * Exercises the save-file serializer on real files in a temporary folder: round trips, key and
 * file lifecycle, refused names, type mismatches and values that cannot be stored. Writes go
 * through one SaveSerializer and are checked through a freshly built one, so what is checked has
 * reached the disk; several tests also ask the writer itself, to catch memory and disk drifting
 * apart. Log captures count the errors, because a failed load or save shows itself only through
 * the log and the returned default.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "engine/storage/posix_file_system.h"
#include "engine/storage/preferences.h"
#include "engine/storage/save_file_serializer.h"
#include "storage_test_folder.h"
#include "support/log_capture.h"

namespace {

using engine::DateTime;
using engine::SaveSerializer;
using storage_test::TempFolder;
using testing_support::ScopedLogCapture;

// The game's currencies file: the first letter is the Cyrillic capital Es, U+0421.
const std::string kCurrencies = "\xD0\xA1urrenciesData.es3";

// A record mixing text, a number, a list, a date and a map. The defaulted comparison looks at
// every member, so a field lost on the way to disk makes the round trip fail.
struct Mission {
  std::string id;
  int progress = 0;
  std::vector<int> steps;
  DateTime started;
  std::map<std::string, float> rewards;
  bool operator==(const Mission&) const = default;
};
// Generates the JSON conversions found by argument-dependent lookup, so it has to stay in the same
// namespace as Mission. A field added to the struct must be added here too, or it is not saved.
// Reading throws when a listed field is missing, which the "record missing a field" case further
// down depends on.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Mission, id, progress, steps, started, rewards)

struct MissionBoard {
  std::string title;
  std::vector<Mission> missions;
  // Records nested inside a map inside a record, so conversion has to recurse through both
  // containers.
  std::map<std::string, Mission> byKey;
  bool active = false;
  bool operator==(const MissionBoard&) const = default;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(MissionBoard, title, missions, byKey, active)

Mission SampleMission(const std::string& id, int progress) {
  // February 29 exists because 2024 is a leap year. FromCalendar's result is dereferenced
  // unchecked, so the arguments must form a real date.
  return Mission{id, progress, {1, 2, 3}, *DateTime::FromCalendar(2024, 2, 29, 23, 59, 58, 123456),
                 {{"coins", 12.5f}, {"\xE2\x98\x85", 0.1f}}};
}

class SaveSerializerTest : public ::testing::Test {
 protected:
  // A new serializer sees only what reached the disk.
  SaveSerializer Fresh() { return SaveSerializer(folder.Path(), fileSystem); }

  // Saves with one serializer and loads with another. KeyExists is asked as well because Load
  // alone cannot tell a stored value from the fallback when the two are equal. A log line of any
  // severity fails the test, with its text shown.
  template <class T>
  void ExpectRoundTrip(const std::string& key, const T& value, const T& defaultValue, const std::string& file) {
    SCOPED_TRACE(key + " in " + file);
    ScopedLogCapture log;
    Fresh().Save(key, value, file);
    SaveSerializer reader = Fresh();
    EXPECT_TRUE(reader.KeyExists(key, file));
    EXPECT_EQ(reader.Load(key, defaultValue, file), value);
    for (const auto& line : log.Lines()) ADD_FAILURE() << "unexpected log line: " << line.text;
  }

  TempFolder folder;
  engine::PosixFileSystem fileSystem;
};

TEST_F(SaveSerializerTest, EveryStoredTypeRoundTripsThroughTheDisk) {
  // Runs the whole list against the default file and against one with a non-ASCII name. The keys
  // differ from one another, so values pile up in the same file and later saves must keep the
  // earlier ones loadable.
  for (const std::string& file : {std::string(SaveSerializer::DefaultFile()), kCurrencies}) {
    ExpectRoundTrip<int>("int", -123456789, 0, file);
    // 2^60 is far outside the 32-bit range, so narrowing to int anywhere on the way would show.
    ExpectRoundTrip<int64_t>("int64", int64_t{1} << 60, 0, file);
    ExpectRoundTrip<float>("float", 0.1f, 0.0f, file);
    // Below the smallest normal float (about 1.18e-38), so this is a subnormal that a flush to
    // zero would lose.
    ExpectRoundTrip<float>("tiny float", 1e-38f, 0.0f, file);
    ExpectRoundTrip<double>("double", 1.0 / 3.0, 0.0, file);
    ExpectRoundTrip<bool>("bool", true, false, file);
    // The default is true here: with false, a failed load would look like success.
    ExpectRoundTrip<bool>("false bool", false, true, file);
    // Quotes, control characters and a backslash need escaping in JSON; the last four bytes are a
    // single UTF-8 character outside the basic plane.
    ExpectRoundTrip<std::string>("string", "h\xC3\xA9llo \"quoted\"\n\t\\ \xF0\x9F\x97\xA1", "", file);
    ExpectRoundTrip<std::string>("empty string", "", "default", file);
    ExpectRoundTrip<DateTime>("date", *DateTime::FromCalendar(2031, 12, 31, 1, 2, 3, 4), DateTime(), file);
    ExpectRoundTrip<DateTime>("min date", DateTime::Min(), DateTime(), file);
    ExpectRoundTrip<DateTime>("max date", DateTime::Max(), DateTime(), file);
    ExpectRoundTrip<std::vector<std::string>>("list", {"skin_a", "skin_b", ""}, {}, file);
    // The default {7} tells a stored empty list apart from a missing one.
    ExpectRoundTrip<std::vector<int>>("empty list", {}, {7}, file);
    ExpectRoundTrip<std::map<std::string, int>>("map", {{"a", 1}, {"\xD0\x91", 2}}, {}, file);
    ExpectRoundTrip<std::map<std::string, Mission>>("map of records",
                                                    {{"daily_1", SampleMission("kill", 3)}}, {}, file);
    ExpectRoundTrip<MissionBoard>(
        "nested record",
        MissionBoard{"today", {SampleMission("a", 1), SampleMission("b", 2)}, {{"x", SampleMission("c", 3)}}, true},
        MissionBoard{}, file);
  }
}

TEST_F(SaveSerializerTest, KeysLiveInTheirOwnFileAndTheDefaultFileIsOneOfThem) {
  SaveSerializer saves = Fresh();
  saves.Save("CURRENCY_MAIN", 250, kCurrencies);
  // Same key, no file argument: this goes to the default file and must not overwrite the 250.
  saves.Save("CURRENCY_MAIN", 5);
  EXPECT_TRUE(folder.Has(kCurrencies));
  EXPECT_TRUE(folder.Has(std::string(SaveSerializer::DefaultFile())));

  SaveSerializer reader = Fresh();
  EXPECT_EQ(reader.Load("CURRENCY_MAIN", 0, kCurrencies), 250);
  EXPECT_EQ(reader.Load("CURRENCY_MAIN", 0), 5);
  // The Latin C is another file.
  EXPECT_EQ(reader.Load("CURRENCY_MAIN", -1, "CurrenciesData.es3"), -1);
  // The failed load just before must not have created the file.
  EXPECT_FALSE(reader.FileExists("CurrenciesData.es3"));
}

TEST_F(SaveSerializerTest, KeyAndFileLifecycleStateByState) {
  SaveSerializer saves = Fresh();
  const std::string idle = "IdleData.es3";
  struct State {
    bool levelKey, idleKey, defaultFile, idleFile;
  };
  // Compares the writer and a fresh reader with the expected state. The file checks go through the
  // writer, the key checks through both.
  auto expect = [&](const char* step, State want) {
    SCOPED_TRACE(step);
    EXPECT_EQ(saves.KeyExists("completed_levels_count"), want.levelKey);
    EXPECT_EQ(saves.KeyExists("idle_level_1", idle), want.idleKey);
    EXPECT_EQ(saves.FileExists(), want.defaultFile);
    EXPECT_EQ(saves.FileExists(idle), want.idleFile);
    SaveSerializer reader = Fresh();
    EXPECT_EQ(reader.KeyExists("completed_levels_count"), want.levelKey);
    EXPECT_EQ(reader.KeyExists("idle_level_1", idle), want.idleKey);
    // 3 is the only value this test saves under the key, so the loaded number follows directly
    // from whether the key should exist.
    EXPECT_EQ(reader.Load("completed_levels_count", 0), want.levelKey ? 3 : 0);
  };

  expect("empty", {false, false, false, false});
  saves.Save("completed_levels_count", 3);
  saves.Save("idle_level_1", 2, idle);
  saves.Save("idle_level_2", 4, idle);
  expect("saved", {true, true, true, true});
  saves.DeleteKey("idle_level_1", idle);
  // Deleting a key that does not exist is allowed and changes nothing.
  saves.DeleteKey("never_there", idle);
  // The idle file stays, since idle_level_2 is still in it.
  expect("key deleted", {true, false, true, true});
  EXPECT_EQ(Fresh().Load("idle_level_2", 0, idle), 4);
  saves.DeleteFile(idle);
  expect("file deleted", {true, false, true, false});
  // Asks the serializer that wrote the value, so a copy held in memory after the file is gone
  // would be noticed.
  EXPECT_EQ(saves.Load("idle_level_2", 0, idle), 0);
  // Several saves went to this file, so a backup may lie beside it; no name containing IdleData
  // may remain.
  EXPECT_EQ(folder.CountContaining("IdleData"), 0);
  // Puts the idle file back so that DeleteAll has two files to remove.
  saves.Save("idle_level_1", 9, idle);
  saves.DeleteAll();
  expect("all deleted", {false, false, false, false});
  // The same object must still be able to write after clearing everything.
  saves.Save("completed_levels_count", 3);
  expect("saved after deleting all", {true, false, true, false});
}

TEST_F(SaveSerializerTest, DeleteAllRemovesEverySaveFileButLeavesOtherFiles) {
  {
    // The scope ends both writers before the deletion, which is then done by a serializer that
    // saved none of these files and has to find them in the folder.
    SaveSerializer saves = Fresh();
    saves.Save("a", 1);
    saves.Save("a", 2);  // leaves a backup
    saves.Save("b", 1, kCurrencies);
    saves.Save("c", 1, "DailyRewardPlayerData.es3");
    engine::Preferences preferences(folder.Path(), fileSystem);
    preferences.SetInt("LoseStreakCounter", 4);
  }
  folder.Write("notes.txt", "not ours");
  // A set-aside copy and a leftover temp are planted by hand; both count as save files and must
  // go, while notes.txt must stay.
  folder.Write("GameSave.es3.corrupt-20240101T000000Z", "cutline-save 1 3 00000000\nabc");
  folder.Write("Leftover.es3.tmp", "cutl");

  Fresh().DeleteAll();
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
    left.push_back(entry.path().filename().string());
  }
  // Directory iteration has no defined order, so the names are sorted. The expected list relies on
  // the preferences file name sorting before notes.txt.
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{std::string(engine::Preferences::FileName()), "notes.txt"}));
  EXPECT_EQ(engine::Preferences(folder.Path(), fileSystem).GetInt("LoseStreakCounter"), 4);
}

TEST_F(SaveSerializerTest, UnsafeFileNamesAreRefusedAndTouchNothing) {
  struct Case {
    const char* name;
    std::string file;
  };
  // The NUL case passes its length, 11, explicitly: built from a plain C string it would end at
  // "ok.es3", an acceptable name. The invalid UTF-8 case is a lead byte without its continuation
  // byte. The reserved names belong to backups, temps, set-aside copies and the preferences file,
  // which a save under the same name would collide with. 256 characters is one more than the 255
  // bytes common file systems allow.
  const std::vector<Case> cases = {
      {"empty", ""},
      {"parent", ".."},
      {"current", "."},
      {"absolute", "/tmp/cutline-escape.es3"},
      {"climbs out", "../escape.es3"},
      {"into a subfolder", "sub/file.es3"},
      {"backslash", "a\\b.es3"},
      {"NUL inside", std::string("ok.es3\0../x", 11)},
      {"newline", "a\nb"},
      {"invalid UTF-8", "\xC3("},
      {"backup's name", "GameSave.es3.bak"},
      {"temp's name", "GameSave.es3.tmp"},
      {"set-aside name", "GameSave.es3.corrupt-1"},
      {"preferences' name", std::string(engine::Preferences::FileName())},
      {"too long", std::string(256, 'a')},
  };
  SaveSerializer saves = Fresh();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedLogCapture log;
    saves.Save("key", 1, c.file);
    EXPECT_EQ(saves.Load("key", 0, c.file), 0);
    EXPECT_FALSE(saves.KeyExists("key", c.file));
    EXPECT_FALSE(saves.FileExists(c.file));
    saves.DeleteKey("key", c.file);
    saves.DeleteFile(c.file);
    // Six calls were made (Save, Load, KeyExists, FileExists, DeleteKey, DeleteFile) and each must
    // log its own error, even those that already return false or a default.
    EXPECT_EQ(log.Errors(), 6);
    EXPECT_TRUE(log.Contains("Save file name refused"));
  }
  // Checked once after all the cases: no refused name may have left a file, a temp or a subfolder
  // in the data folder.
  EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
  EXPECT_FALSE(std::filesystem::exists("/tmp/cutline-escape.es3"));
}

TEST_F(SaveSerializerTest, ATypeMismatchLogsOneErrorNamingFileAndKeyAndGivesTheDefault) {
  SaveSerializer saves = Fresh();
  saves.Save("name", std::string("seven"), kCurrencies);
  saves.Save("count", 7, kCurrencies);
  saves.Save("flag", true, kCurrencies);
  saves.Save("ratio", 2.5f, kCurrencies);
  // 2^40 fits in int64_t but not in a 32-bit int, so loading it as int must fail and not truncate.
  saves.Save("big", int64_t{1} << 40, kCurrencies);
  saves.Save("list", std::vector<int>{1, 2}, kCurrencies);
  saves.Save("record", SampleMission("m", 1), kCurrencies);

  struct Case {
    const char* name;
    std::function<bool(SaveSerializer&)> loadsDefault;
  };
  // The loads return different types, so each case wraps its comparison into a bool. The fallbacks
  // are told apart from the stored data: the string list falls back to one entry where the file
  // has two, and the board falls back to title "d", a field that the stored Mission lacks.
  const std::vector<Case> cases = {
      {"string as int", [](SaveSerializer& s) { return s.Load("name", -1, kCurrencies) == -1; }},
      {"int as string", [](SaveSerializer& s) { return s.Load("count", "d", kCurrencies) == "d"; }},
      {"bool as int", [](SaveSerializer& s) { return s.Load("flag", -1, kCurrencies) == -1; }},
      {"int as bool", [](SaveSerializer& s) { return s.Load("count", false, kCurrencies) == false; }},
      {"float as int", [](SaveSerializer& s) { return s.Load("ratio", -1, kCurrencies) == -1; }},
      {"int too big for int", [](SaveSerializer& s) { return s.Load("big", -1, kCurrencies) == -1; }},
      {"string as date", [](SaveSerializer& s) { return s.Load("name", DateTime::Min(), kCurrencies) == DateTime::Min(); }},
      {"list as map",
       [](SaveSerializer& s) { return s.Load("list", std::map<std::string, int>{}, kCurrencies).empty(); }},
      {"list of ints as strings",
       [](SaveSerializer& s) { return s.Load("list", std::vector<std::string>{"d"}, kCurrencies).size() == 1; }},
      {"record missing a field", [](SaveSerializer& s) {
         return s.Load("record", MissionBoard{"d", {}, {}, false}, kCurrencies).title == "d";
       }}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Built new for each case, so no earlier load can influence this one.
    SaveSerializer reader = Fresh();
    ScopedLogCapture log;
    EXPECT_TRUE(c.loadsDefault(reader));
    // Exactly one: a mismatch reported at two levels would count as 2.
    ASSERT_EQ(log.Errors(), 1);
    EXPECT_TRUE(log.Contains(kCurrencies));
  }
  // Widening reads are not mismatches.
  ScopedLogCapture log;
  // The 7 was saved as an int; reading it as float or int64_t loses nothing, so neither may log.
  EXPECT_EQ(Fresh().Load("count", 0.0f, kCurrencies), 7.0f);
  EXPECT_EQ(Fresh().Load("count", int64_t{0}, kCurrencies), 7);
  EXPECT_EQ(log.Errors(), 0);
}

TEST_F(SaveSerializerTest, ValuesThatCouldNotBeReadBackAreRefusedAndTheOldValueStays) {
  SaveSerializer saves = Fresh();
  saves.Save("value", 1.5f);
  saves.Save("text", std::string("ok"));
  nlohmann::json deep = 1;
  // Wraps the number in one more array per pass, ending one level beyond the limit. json::array is
  // spelled out because plain braces around a single json value may copy it instead of nesting it.
  for (int i = 0; i < engine::kMaxStoredDepth + 1; ++i) deep = nlohmann::json::array({deep});
  struct Case {
    const char* name;
    std::function<void()> save;
  };
  // JSON has no notation for NaN or infinity and requires valid Unicode text. The bad bytes are
  // tried as a value, as a map key and as the save key itself, because each takes a different
  // place in the document. "\xE2\x82" is a three-byte character cut short.
  const std::vector<Case> cases = {
      {"NaN", [&] { saves.Save("value", std::numeric_limits<float>::quiet_NaN()); }},
      {"infinity", [&] { saves.Save("value", std::numeric_limits<double>::infinity()); }},
      {"NaN in a list", [&] { saves.Save("value", std::vector<float>{1.0f, std::nanf("")}); }},
      {"invalid UTF-8 text", [&] { saves.Save("text", std::string("\xFF\xFE")); }},
      {"invalid UTF-8 in a map key", [&] { saves.Save("text", std::map<std::string, int>{{"\xC0", 1}}); }},
      {"invalid UTF-8 key", [&] { saves.Save("\xE2\x82", 1); }},
      {"too deep", [&] { saves.Save("value", deep); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedLogCapture log;
    c.save();
    EXPECT_EQ(log.Errors(), 1);
    // A refused save must leave the file as it was, so both old values are read from disk after
    // each case.
    SaveSerializer reader = Fresh();
    EXPECT_EQ(reader.Load("value", 0.0f), 1.5f);
    EXPECT_EQ(reader.Load("text", "?"), "ok");
    // Asks the writer too: the refused value must not linger in its memory, where a later save
    // could carry it to disk.
    EXPECT_EQ(saves.Load("value", 0.0f), 1.5f);
  }
  // Exactly at the limit is fine.
  ScopedLogCapture log;
  nlohmann::json atLimit = 1;
  // One pass fewer than the refused value above, so the limit itself is included in what may be
  // stored.
  for (int i = 0; i < engine::kMaxStoredDepth; ++i) atLimit = nlohmann::json::array({atLimit});
  saves.Save("deep", atLimit);
  // The null default cannot be mistaken for the nested arrays.
  EXPECT_EQ(Fresh().Load("deep", nlohmann::json()), atLimit);
  EXPECT_EQ(log.Errors(), 0);
}

TEST_F(SaveSerializerTest, ReadsWhatTheSameSerializerWroteWithoutReopening) {
  SaveSerializer saves = Fresh();
  for (int i = 0; i < 5; ++i) {
    // Overwrites the same key each time; the load right after must give the new number, not one
    // remembered from an earlier pass.
    saves.Save("completed_levels_count", i);
    EXPECT_EQ(saves.Load("completed_levels_count", -1), i);
  }
  EXPECT_EQ(Fresh().Load("completed_levels_count", -1), 4);
}

TEST_F(SaveSerializerTest, TheFolderIsCreatedOnTheFirstWrite) {
  // Two levels are missing, so creating just the last one would not be enough.
  const std::string nested = folder.Path() + "/deeper/data";
  SaveSerializer saves(nested, fileSystem);
  EXPECT_EQ(saves.Load("x", 3), 3);
  // Loading from a missing folder gives the default and must not create the folder as a side
  // effect.
  EXPECT_FALSE(std::filesystem::exists(nested));
  saves.Save("x", 4);
  EXPECT_EQ(SaveSerializer(nested, fileSystem).Load("x", 0), 4);
}

}  // namespace
