/*
 * Checks how OpenScript turns a path into a source of commands. A named file is read and parsed as
 * a whole, so a mistake in it gives a null source and one message, while "-" reads the given
 * stream line by line. Next then hands out one numbered command per call until both line and error
 * are empty.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/host/script_source.h"
#include "support/test_world.h"

namespace {

// Binary mode keeps "\n" as written on each platform. The unnamed stream closes at the end of its
// statement, so the file is complete before its path is returned.
std::string WriteFile(const testing_support::TempFolder& folder, const std::string& name, const std::string& text) {
  const std::string path = folder.Path() + "/" + name;
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

TEST(ScriptSource, FileIsParsedWholeBeforeAnythingRuns) {
  testing_support::TempFolder folder;
  // Needed by the signature only; the script comes from the file.
  std::istringstream unused;
  std::string error;
  auto source = engine::OpenScript(WriteFile(folder, "good.txt", "# start\nwait 30\nstate\n"), unused, error);
  ASSERT_NE(source, nullptr) << error;
  engine::ScriptFetch first = source->Next();
  ASSERT_TRUE(first.line.has_value());
  EXPECT_EQ(first.line->number, 2);
  EXPECT_EQ(first.line->command, engine::ScriptCommand(engine::WaitFramesCommand{30}));
  EXPECT_EQ(source->Next().line->number, 3);
  const engine::ScriptFetch end = source->Next();
  EXPECT_FALSE(end.line.has_value());
  EXPECT_FALSE(end.error.has_value());
}

TEST(ScriptSource, BadFilesAreRefusedWithOneMessage) {
  testing_support::TempFolder folder;
  struct Case {
    std::string path;
    std::string error;  // prefix
  };
  const Case cases[] = {
      {WriteFile(folder, "bad.txt", "wait 1\n\nstate\nnope\nwait x\n"), "script:4: unknown command 'nope'"},
      {folder.Path() + "/missing.txt", "script: cannot read '" + folder.Path() + "/missing.txt': "},
      {folder.Path(), "script: '" + folder.Path() + "' is a folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    std::istringstream unused;
    std::string error;
    EXPECT_EQ(engine::OpenScript(c.path, unused, error), nullptr);
    // Only the start is compared, because the missing-file message goes on after the colon with a
    // reason that this test doesn't fix.
    EXPECT_TRUE(error.starts_with(c.error)) << error;
  }
}

// Reading ahead would make an interactive session wait for input before running a command it
// already has.
TEST(ScriptSource, DashReadsTheStreamOneCommandAtATime) {
  std::istringstream stream("state\n\n# c\nwait 2\n");
  std::string error;
  auto source = engine::OpenScript("-", stream, error);
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(source->Next().line->number, 1);
  // Only the first line has been read so far.
  std::string rest((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
  EXPECT_EQ(rest, "\n# c\nwait 2\n");
}

}  // namespace
