/*
 * Makes one chosen file operation fail and checks what a SaveSerializer leaves on disk and in
 * memory. FailAt picks the operation and which upcoming call of it fails, so setup saves run first
 * and the fault is armed just before the call under test. The failing serializer is then compared
 * with a new one on the same folder, which can see only the disk. Failures are logged, not thrown,
 * and the unsaved value stays in memory until a later save writes it.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/storage/save_file_serializer.h"
#include "storage_test_folder.h"
#include "support/log_capture.h"

namespace {

using engine::SaveSerializer;
using storage_test::FailingFileSystem;
using storage_test::TempFolder;
using testing_support::ScopedLogCapture;
using Op = FailingFileSystem::Op;

const std::string kFile = "\xD0\xA1urrenciesData.es3";

// Every step of a write that can fail: the temp write, the backup rename, the final rename.
struct Case {
  const char* name;
  Op op;
  // Counted from the call to FailAt: the setup saves have already written files, yet 1 still hits
  // the next write.
  int nth;
};
// Replacing an existing file takes two renames, primary to backup and then temp to primary, so the
// second is the final one.
const Case kWriteSteps[] = {
    {"temp write", Op::Write, 1},
    {"keeping the backup", Op::Rename, 1},
    {"renaming over the primary", Op::Rename, 2},
};

TEST(SaveSerializerFailure, AFailedWriteKeepsTheOldFileAndTheNewValueInMemoryAndTheNextChangeWritesAll) {
  for (const Case& c : kWriteSteps) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    FailingFileSystem fileSystem;
    SaveSerializer saves(folder.Path(), fileSystem);
    // Two saves, so that a primary and a backup both exist before the fault.
    saves.Save("CURRENCY_MAIN", 100, kFile);
    saves.Save("CURRENCY_PREMIUM", 1, kFile);
    const std::string before = folder.Read(kFile);

    fileSystem.FailAt(c.op, c.nth);
    {
      ScopedLogCapture log;
      saves.Save("CURRENCY_MAIN", 150, kFile);
      EXPECT_EQ(fileSystem.Failures(), 1);
      EXPECT_EQ(log.Errors(), 1);
      EXPECT_TRUE(log.Contains(kFile));
    }
    // State after the failure: the disk holds the old file, memory the new value.
    EXPECT_EQ(folder.Read(kFile), before);
    // No temp file may remain. When the second rename fails, the primary has already moved to the
    // backup name, so it also has to be put back for the check above to hold.
    EXPECT_FALSE(folder.Has(kFile + ".tmp"));
    EXPECT_EQ(saves.Load("CURRENCY_MAIN", 0, kFile), 150);
    // Memory and disk disagree here: the serializer that failed answers 150, a new one reads 100.
    EXPECT_EQ(SaveSerializer(folder.Path(), fileSystem).Load("CURRENCY_MAIN", 0, kFile), 100);

    // The next change of another key writes the failed one too.
    saves.Save("CURRENCY_PREMIUM", 2, kFile);
    SaveSerializer reader(folder.Path(), fileSystem);
    EXPECT_EQ(reader.Load("CURRENCY_MAIN", 0, kFile), 150);
    EXPECT_EQ(reader.Load("CURRENCY_PREMIUM", 0, kFile), 2);
  }
}

TEST(SaveSerializerFailure, SavingTheSameValueAgainRetriesAFailedWrite) {
  TempFolder folder;
  FailingFileSystem fileSystem;
  SaveSerializer saves(folder.Path(), fileSystem);
  saves.Save("count", 1);
  fileSystem.FailAt(Op::Write, 1);
  {
    ScopedLogCapture log;
    saves.Save("count", 2);
  }
  // The value equals the one in memory, so skipping unchanged values on that basis alone would
  // leave 1 on disk.
  saves.Save("count", 2);
  EXPECT_EQ(SaveSerializer(folder.Path(), fileSystem).Load("count", 0), 2);
}

TEST(SaveSerializerFailure, AFailureOnTheVeryFirstWriteLeavesNoFile) {
  // With no primary yet there is nothing to keep as a backup, so the final rename is the first
  // one, not the second as in kWriteSteps.
  for (const Case& c : {kWriteSteps[0], Case{"renaming over the primary", Op::Rename, 1}}) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    FailingFileSystem fileSystem;
    SaveSerializer saves(folder.Path(), fileSystem);
    fileSystem.FailAt(c.op, c.nth);
    ScopedLogCapture log;
    saves.Save("first", 1);
    EXPECT_EQ(log.Errors(), 1);
    EXPECT_EQ(saves.Load("first", 0), 1);
    EXPECT_FALSE(saves.FileExists());
    // An empty folder means the temp file was removed as well.
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
  }
}

TEST(SaveSerializerFailure, AFailedFolderSyncIsReportedAndTheNextChangeWritesAgain) {
  TempFolder folder;
  FailingFileSystem fileSystem;
  SaveSerializer saves(folder.Path(), fileSystem);
  saves.Save("a", 1);
  // The folder sync comes after the renames, so its failure leaves the new file in place but still
  // has to be logged as an error.
  fileSystem.FailAt(Op::SyncFolder, 1);
  {
    ScopedLogCapture log;
    saves.Save("a", 2);
    EXPECT_EQ(log.Errors(), 1);
  }
  // The rename happened, so the new value is what a reader sees.
  EXPECT_EQ(SaveSerializer(folder.Path(), fileSystem).Load("a", 0), 2);
  saves.Save("b", 3);
  SaveSerializer reader(folder.Path(), fileSystem);
  EXPECT_EQ(reader.Load("a", 0), 2);
  EXPECT_EQ(reader.Load("b", 0), 3);
}

TEST(SaveSerializerFailure, AFailedDeleteIsReportedAndTheFileStaysReadable) {
  TempFolder folder;
  FailingFileSystem fileSystem;
  SaveSerializer saves(folder.Path(), fileSystem);
  saves.Save("a", 1, kFile);
  // Removing the absent backup still counts as a call, hence 2 to hit the primary.
  fileSystem.FailAt(Op::Remove, 2);  // the backup goes first (absent here), then the primary
  {
    ScopedLogCapture log;
    saves.DeleteFile(kFile);
    EXPECT_EQ(log.Errors(), 1);
  }
  EXPECT_TRUE(saves.FileExists(kFile));
  EXPECT_EQ(saves.Load("a", 0, kFile), 1);
}

}  // namespace
