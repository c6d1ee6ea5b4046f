/*
 * Damages save files in controlled ways and checks what a new SaveSerializer makes of them. The
 * fixture first produces a genuine primary and backup by saving two sets of values, then tests
 * place damaged copies in fresh folders and load four keys. A readable backup must supply the
 * values with one warning; with no readable copy the defaults come back with one error. Damaged
 * copies that were consulted are renamed with ".corrupt-" in the name and must survive later
 * saves. The last test drives the envelope's header checks directly, without files.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "engine/storage/posix_file_system.h"
#include "engine/storage/save_envelope.h"
#include "engine/storage/save_file_serializer.h"
#include "storage_test_folder.h"
#include "support/log_capture.h"

namespace {

using engine::DateTime;
using engine::SaveSerializer;
using storage_test::TempFolder;
using testing_support::ScopedLogCapture;

// The name starts with bytes outside ASCII, so path handling and the log check run on such a name
// too.
const std::string kFile = "\xD0\xA1urrenciesData.es3";

// The values of a known save; the backup holds the state one change before the primary.
struct Values {
  int coins;
  std::string skin;
  DateTime when;
  std::vector<int> levels;
  // Memberwise equality lets one EXPECT_EQ cover all four keys, so a load mixing recovered and
  // default values fails.
  bool operator==(const Values&) const = default;
};
// The three sets differ from one another in each field, so a loaded set shows which copy it came
// from.
const Values kOld{100, "ninja", *DateTime::FromCalendar(2024, 1, 1), {1, 2}};
const Values kNew{250, "samurai", *DateTime::FromCalendar(2024, 6, 30, 12), {1, 2, 3}};
const Values kDefaults{0, "default", DateTime::Min(), {}};

// Four separate changes to the file, not one. After kNew is saved over kOld, the backup is a
// single Save behind and lacks only the last key's change.
void SaveValues(SaveSerializer& saves, const Values& v) {
  saves.Save("CURRENCY_MAIN", v.coins, kFile);
  saves.Save("skin", v.skin, kFile);
  saves.Save("when", v.when, kFile);
  saves.Save("levels", v.levels, kFile);
}

// Each key falls back to its own field of kDefaults, so a file with nothing readable loads as
// exactly kDefaults.
Values LoadValues(SaveSerializer& saves) {
  return {saves.Load("CURRENCY_MAIN", kDefaults.coins, kFile), saves.Load("skin", kDefaults.skin, kFile),
          saves.Load("when", kDefaults.when, kFile), saves.Load("levels", kDefaults.levels, kFile)};
}

class SaveCorruptionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TempFolder maker;
    SaveSerializer saves(maker.Path(), fileSystem);
    SaveValues(saves, kOld);
    SaveValues(saves, kNew);
    primary = maker.Read(kFile);
    backup = maker.Read(kFile + ".bak");
    // The backup's values are read through the serializer, not assumed to be kOld: it already
    // holds 250, "samurai" and the June date, but still levels {1, 2}.
    TempFolder backupOnly;
    backupOnly.Write(kFile, backup);
    SaveSerializer reader(backupOnly.Path(), fileSystem);
    backupValues = LoadValues(reader);
    // If the backup matched the primary or the defaults, the tests could not tell a recovery from
    // the other outcomes. A fatal failure here keeps the test body from running.
    ASSERT_NE(backupValues, kNew);
    ASSERT_NE(backupValues, kDefaults);
  }

  // Lays the folder out fresh, loads through a new serializer, and checks the outcome.
  void ExpectDamageHandled(const std::string& damaged, bool withBackup) {
    TempFolder folder;
    folder.Write(kFile, damaged);
    if (withBackup) folder.Write(kFile + ".bak", backup);
    SaveSerializer saves(folder.Path(), fileSystem);
    ScopedLogCapture log;
    const Values loaded = LoadValues(saves);
    if (withBackup) {
      EXPECT_EQ(loaded, backupValues);
      // Four loads, one message: damage is reported when the file is first read, not once per key.
      EXPECT_EQ(log.Warnings(), 1);
      EXPECT_EQ(log.Errors(), 0);
    } else {
      EXPECT_EQ(loaded, kDefaults);
      EXPECT_EQ(log.Warnings(), 0);
      EXPECT_EQ(log.Errors(), 1);
    }
    // The damaged copy is kept aside, byte for byte.
    EXPECT_FALSE(folder.Has(kFile));
    // ASSERT returns from this helper only, so the calling loops test HasFailure() to stop at the
    // first bad case.
    ASSERT_EQ(folder.CountContaining(".corrupt-"), 1);
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
      const std::string name = entry.path().filename().string();
      if (name.find(".corrupt-") != std::string::npos) {
        EXPECT_EQ(folder.Read(name), damaged);
      }
    }
  }

  engine::PosixFileSystem fileSystem;
  std::string primary;
  std::string backup;
  Values backupValues{};
};

TEST_F(SaveCorruptionTest, TruncationAtEveryOffsetFallsBackToTheBackupOrToDefaults) {
  for (const bool withBackup : {true, false}) {
    // Starts at 0, an existing but empty file, which must count as damaged and not as missing. The
    // full length is left out because that is the intact file.
    for (size_t length = 0; length < primary.size(); ++length) {
      SCOPED_TRACE((withBackup ? "with backup, length " : "no backup, length ") + std::to_string(length));
      ExpectDamageHandled(primary.substr(0, length), withBackup);
      if (HasFailure()) return;
    }
  }
}

TEST_F(SaveCorruptionTest, EverySingleBitFlipFallsBackToTheBackupOrToDefaults) {
  for (const bool withBackup : {true, false}) {
    for (size_t bit = 0; bit < primary.size() * 8; ++bit) {
      SCOPED_TRACE((withBackup ? "with backup, bit " : "no backup, bit ") + std::to_string(bit));
      std::string flipped = primary;
      // Bit 13, for example, is in byte 1 with mask 1 << 5. Flips cover the header as well as the
      // payload.
      flipped[bit / 8] = static_cast<char>(flipped[bit / 8] ^ (1 << (bit % 8)));
      ExpectDamageHandled(flipped, withBackup);
      if (HasFailure()) return;
    }
  }
}

TEST_F(SaveCorruptionTest, ASetAsideFileIsNeverOverwrittenByLaterSaves) {
  TempFolder folder;
  const std::string damaged = primary.substr(0, primary.size() / 2);
  folder.Write(kFile, damaged);
  {
    ScopedLogCapture log;
    SaveSerializer saves(folder.Path(), fileSystem);
    EXPECT_EQ(LoadValues(saves), kDefaults);
    EXPECT_TRUE(log.Contains(kFile));
    SaveValues(saves, kNew);
    // Two full rounds of saves replace both primary and backup several times, so a set-aside copy
    // caught up in that rotation would be lost or changed.
    SaveValues(saves, kOld);
  }
  // A new serializer has nothing in memory, so this shows what reached the disk.
  SaveSerializer reader(folder.Path(), fileSystem);
  EXPECT_EQ(LoadValues(reader), kOld);
  ASSERT_EQ(folder.CountContaining(".corrupt-"), 1);
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
    const std::string name = entry.path().filename().string();
    if (name.find(".corrupt-") != std::string::npos) {
      EXPECT_EQ(folder.Read(name), damaged);
    }
  }
}

TEST_F(SaveCorruptionTest, OutcomesOfDamagedCopies) {
  // The explicit length is needed because the text begins with a zero byte; built from the pointer
  // alone, the string would be empty.
  const std::string garbage("\x00\x01garbage\n\xFF", 11);
  // Sealing gives these payloads a valid header and checksum, so they pass the envelope and must
  // be refused for their content. otherKind is instead sealed properly under a different magic.
  const std::string notAnObject = engine::SealPayload("cutline-save", "[1,2,3]");
  const std::string notJson = engine::SealPayload("cutline-save", "{\"a\":");
  const std::string tooDeep = engine::SealPayload("cutline-save", std::string(200, '[') + std::string(200, ']'));
  const std::string otherKind = engine::SealPayload("cutline-prefs", "{}");
  struct Case {
    const char* name;
    std::string primary;  // empty: absent
    std::string backup;   // empty: absent
    Values expected;
    int warnings, errors, setAside;
  };
  // A backup is examined only when the primary fails: garbage beside a good primary is neither
  // logged nor set aside, but beside a missing primary it is. Two bad copies still produce a
  // single error.
  const std::vector<Case> cases = {
      {"primary missing, backup good", "", backup, backupValues, 1, 0, 0},
      {"primary garbage, backup good", garbage, backup, backupValues, 1, 0, 1},
      {"both garbage", garbage, garbage, kDefaults, 0, 1, 2},
      {"primary missing, backup garbage", "", garbage, kDefaults, 0, 1, 1},
      {"primary good, backup garbage", primary, garbage, kNew, 0, 0, 0},
      {"sealed but not an object", notAnObject, "", kDefaults, 0, 1, 1},
      {"sealed but not JSON", notJson, backup, backupValues, 1, 0, 1},
      {"sealed but nested too deep", tooDeep, "", kDefaults, 0, 1, 1},
      {"another kind of file", otherKind, "", kDefaults, 0, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    if (!c.primary.empty()) folder.Write(kFile, c.primary);
    if (!c.backup.empty()) folder.Write(kFile + ".bak", c.backup);
    SaveSerializer saves(folder.Path(), fileSystem);
    ScopedLogCapture log;
    EXPECT_EQ(LoadValues(saves), c.expected);
    EXPECT_EQ(log.Warnings(), c.warnings);
    EXPECT_EQ(log.Errors(), c.errors);
    EXPECT_EQ(folder.CountContaining(".corrupt-"), c.setAside);
    // Writing afterwards keeps what reads and leaves every set-aside copy alone.
    saves.Save("CURRENCY_MAIN", 7, kFile);
    SaveSerializer reader(folder.Path(), fileSystem);
    EXPECT_EQ(reader.Load("CURRENCY_MAIN", 0, kFile), 7);
    // Saving one key rewrites the file, so the values recovered from the backup must be carried
    // into it along with the new coins.
    EXPECT_EQ(reader.Load("skin", kDefaults.skin, kFile), c.expected.skin);
    EXPECT_EQ(folder.CountContaining(".corrupt-"), c.setAside);
  }
}

TEST_F(SaveCorruptionTest, AFileOverTheSizeCapIsRejectedBeforeItIsRead) {
  TempFolder folder;
  folder.Write(kFile, primary);
  // Growing a file with truncate fills it with zero bytes after the genuine content, one byte past
  // the cap. The header's length would no longer match either, so the "larger than" check below is
  // what shows that the size was the reason.
  ASSERT_EQ(::truncate(folder.File(kFile).c_str(), static_cast<off_t>(engine::kMaxStoredFileBytes + 1)), 0);
  folder.Write(kFile + ".bak", backup);
  SaveSerializer saves(folder.Path(), fileSystem);
  ScopedLogCapture log;
  EXPECT_EQ(LoadValues(saves), backupValues);
  EXPECT_TRUE(log.Contains("larger than"));
}

TEST(SaveEnvelope, HeaderFieldsAreCheckedBeforeThePayload) {
  const std::string good = engine::SealPayload("cutline-save", "{}");
  struct Case {
    const char* name;
    std::string file;
    const char* why;
  };
  // A header is magic, version, payload length and eight lower-case hex digits, then a newline.
  // Strict spelling matters for the bit-flip test: 'a' and 'A' differ in one bit, so accepting
  // both would let a flipped checksum digit pass. The last row shows zeros are the wrong checksum
  // for "{}", so earlier rows with the same zeros prove their own check comes first.
  const std::vector<Case> cases = {
      {"no header line", "cutline-save 1 2 00000000", "no header line"},
      {"wrong magic", "cutline-saves 1 2 00000000\n{}", "not a"},
      {"version 2", "cutline-save 2 2 00000000\n{}", "version"},
      {"leading zero in length", "cutline-save 1 02 00000000\n{}", "malformed"},
      {"signed length", "cutline-save 1 +2 00000000\n{}", "malformed"},
      {"upper-case checksum", "cutline-save 1 2 0000000A\n{}", "malformed"},
      {"short checksum", "cutline-save 1 2 0000000\n{}", "malformed"},
      {"length beyond the file", "cutline-save 1 999999999999 00000000\n{}", "header says"},
      {"checksum mismatch", "cutline-save 1 2 00000000\n{}", "checksum"},
  };
  std::string why;
  // Asserted first because the next line dereferences the result.
  ASSERT_TRUE(engine::UnsealPayload("cutline-save", good, why));
  EXPECT_EQ(*engine::UnsealPayload("cutline-save", good, why), "{}");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared so that a reason left by the previous row cannot satisfy this one.
    why.clear();
    EXPECT_FALSE(engine::UnsealPayload("cutline-save", c.file, why));
    EXPECT_NE(why.find(c.why), std::string::npos) << why;
  }
}

}  // namespace
