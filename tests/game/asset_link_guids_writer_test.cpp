/*
 * Checks the code that writes the GUID list: collecting the asset paths below a folder, building
 * the list from those paths and the previous text, and replacing the file when the text differs.
 * The previous text is the memory of the process, since a path found there keeps its GUID and a
 * new path gets a derived one. The last two tests close the circle, one by reading a built list
 * with GuidMapper, the other by rebuilding the list in the assets folder and expecting the same
 * text back.
 */
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "guids_writer_core.h"
#include "presentation/asset_links/guid_mapper.h"
#include "presentation/asset_links/guids_file.h"
#include "support/log_capture.h"
#include "support/test_world.h"

namespace {

using guids_writer::BuildGuidsText;
using guids_writer::DeriveGuid;

// For input that should raise no problem; if one is raised the test fails but the text is still
// returned. Reading problems.front() is sound because the message is evaluated only when the check
// has failed, and then the vector has an entry.
std::string Build(std::string_view previous, const std::vector<std::string>& paths) {
  std::vector<std::string> problems;
  std::string text = BuildGuidsText(previous, paths, problems);
  EXPECT_TRUE(problems.empty()) << problems.front();
  return text;
}

// GUID and path stand side by side with no separator, as the reader splits them by the fixed
// length of the GUID.
std::string Line(const std::string& guid, const std::string& path) { return guid + path + "\n"; }

TEST(GuidsWriterTest, DerivedGuidsAreStableLowercaseHex) {
  const std::string guid = DeriveGuid("Assets/Resources/Screens/MenuScreen.json");
  EXPECT_TRUE(GuidsFile::IsGuid(guid));
  EXPECT_EQ(guid.find_first_of("ABCDEF"), std::string::npos);
  EXPECT_EQ(guid, DeriveGuid("Assets/Resources/Screens/MenuScreen.json"));
  // The paths differ in the case of the last letter alone, so case has to count in the derivation.
  EXPECT_NE(guid, DeriveGuid("Assets/Resources/Screens/MenuScreen.jsoN"));
  // The second argument yields another GUID for the same path, which BuildGuidsText needs when the
  // first one is already taken.
  EXPECT_NE(guid, DeriveGuid("Assets/Resources/Screens/MenuScreen.json", 1));
}

TEST(GuidsWriterTest, ListsSortedPathsAndKeepsGuidsAcrossRuns) {
  const std::string a = "Assets/Resources/A.json", b = "Assets/Resources/B.json", c = "Assets/Resources/Sub/C.json";
  // The paths are out of order and name a twice, yet the result must have three lines: A, B,
  // Sub/C.
  const std::string first = Build("", {c, a, b, a});
  EXPECT_EQ(first, Line(DeriveGuid(a), a) + Line(DeriveGuid(b), b) + Line(DeriveGuid(c), c));
  EXPECT_EQ(Build(first, {a, b, c}), first) << "a rerun over the same assets changes nothing";

  // Hand-assigned (or older) GUIDs survive, whatever the derivation would give.
  const std::string kept = "1234567890abcdef1234567890abcdef";
  const std::string previous = Line(kept, b);
  EXPECT_EQ(Build(previous, {a, b}), Line(DeriveGuid(a), a) + Line(kept, b));
}

TEST(GuidsWriterTest, NewAndRemovedAssets) {
  const std::string a = "Assets/Resources/A.json", b = "Assets/Resources/B.json", n = "Assets/Resources/New.json";
  const std::string kept = "1234567890abcdef1234567890abcdef";
  const std::string previous = Line(kept, a) + Line(DeriveGuid(b), b);

  // The listed assets keep their GUIDs, whether assigned by hand or derived, and just New.json
  // gets a fresh one.
  EXPECT_EQ(Build(previous, {a, b, n}), Line(kept, a) + Line(DeriveGuid(b), b) + Line(DeriveGuid(n), n));
  EXPECT_EQ(Build(previous, {b}), Line(DeriveGuid(b), b)) << "a removed asset's line goes";
  EXPECT_EQ(Build(previous, {}), "");
}

TEST(GuidsWriterTest, NewAssetNeverTakesAListedGuid) {
  const std::string a = "Assets/Resources/A.json", b = "Assets/Resources/B.json";
  // A was given, by hand, the GUID B would derive.
  const std::string text = Build(Line(DeriveGuid(b), a), {a, b});
  // The GUID that B derives first is held by A, so B moves on to attempt 1. Giving A a new GUID
  // instead would break the links that already name it.
  EXPECT_EQ(text, Line(DeriveGuid(b), a) + Line(DeriveGuid(b, 1), b));

  // Two paths sharing one GUID in a damaged file: the first keeps it.
  const std::string shared = "1234567890abcdef1234567890abcdef";
  // B falls back to its plain derivation, which is free here. Build also insists on an empty
  // problem list, so a shared GUID is settled without a report.
  EXPECT_EQ(Build(Line(shared, a) + Line(shared, b), {a, b}), Line(shared, a) + Line(DeriveGuid(b), b));
}

TEST(GuidsWriterTest, DamagedPreviousLinesAreReportedAndReplaced) {
  const std::string a = "Assets/Resources/A.json";
  std::vector<std::string> problems;
  // Calls BuildGuidsText directly, because the Build helper would fail on the problem expected
  // here.
  const std::string text = BuildGuidsText("not a guid line\n", {a}, problems);
  EXPECT_EQ(text, Line(DeriveGuid(a), a));
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find("line 1"), std::string::npos);
}

TEST(GuidsWriterTest, CollectsEveryResourceFileUnderTheProjectRoot) {
  testing_support::TempFolder folder;
  const std::filesystem::path root = folder.Path();
  // Mixes nested files, one directly in Resources, a hidden file, a file in a hidden folder and
  // two files outside Resources; the first three entries are the ones that may be listed.
  for (const char* file : {"Resources/Screens/MenuScreen.json", "Resources/Data/Texts.json", "Resources/b.txt",
                           "Resources/.hidden", "Resources/.cache/Skipped.json", "StreamingAssets/guids",
                           "Other/NotListed.json"}) {
    // An ofstream does not create folders, so the parent has to exist before the file is opened.
    std::filesystem::create_directories((root / file).parent_path());
    std::ofstream(root / file) << "x";
  }
  std::vector<std::string> problems;
  // The root is replaced by "Assets", and the order goes by character code, which puts Data and
  // Screens ahead of the lower case b.txt.
  EXPECT_EQ(guids_writer::CollectAssetPaths(root, problems),
            (std::vector<std::string>{"Assets/Resources/Data/Texts.json", "Assets/Resources/Screens/MenuScreen.json",
                                      "Assets/Resources/b.txt"}));
  EXPECT_TRUE(problems.empty());

  testing_support::TempFolder empty;
  // A folder without Resources gives an empty list and one problem, so a wrong root can be told
  // from a project that has no assets.
  EXPECT_TRUE(guids_writer::CollectAssetPaths(empty.Path(), problems).empty());
  EXPECT_EQ(problems.size(), 1u);
}

TEST(GuidsWriterTest, WritesOnlyWhenTheTextChanged) {
  testing_support::TempFolder folder;
  const std::filesystem::path file = std::filesystem::path(folder.Path()) / "StreamingAssets" / "guids";
  // Nothing in this test creates the StreamingAssets folder, so WriteIfChanged has to do so
  // itself.
  EXPECT_TRUE(guids_writer::WriteIfChanged(file, "one\n"));
  const auto written = std::filesystem::last_write_time(file);
  // Moves the timestamp back an hour, as a rewrite so soon after the first could otherwise end up
  // with the same time and go unnoticed.
  std::filesystem::last_write_time(file, written - std::chrono::hours(1));
  // Read back instead of computed, because the file system may round the time it stores.
  const auto aged = std::filesystem::last_write_time(file);

  EXPECT_FALSE(guids_writer::WriteIfChanged(file, "one\n"));
  EXPECT_EQ(std::filesystem::last_write_time(file), aged) << "an unchanged file keeps its timestamp";

  EXPECT_TRUE(guids_writer::WriteIfChanged(file, "two\n"));
  std::ifstream in(file);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), "two\n");
  EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp"));
}

TEST(GuidsWriterTest, WrittenFileReadsBackWithoutErrors) {
  const std::vector<std::string> paths = {"Assets/Resources/Screens/MenuScreen.json", "Assets/Resources/Data/Texts.json"};
  const std::string text = Build("", paths);
  testing_support::ScopedLogCapture capture;
  const auto map = GuidMapper::ReadGuidMap(text, "written");
  EXPECT_EQ(capture.Errors(), 0);
  ASSERT_EQ(map.size(), 2u);
  EXPECT_EQ(map.at(DeriveGuid(paths[0])), paths[0]);
}

// The build refreshes the committed file; this catches a tree where it was not.
TEST(GuidsWriterTest, CommittedGuidsFileListsTheShippedAssets) {
  const std::filesystem::path assets = testing_support::TestWorld::AssetsDir();
  // Binary mode keeps line endings as they are stored, so the comparison sees the exact text.
  std::ifstream in(assets / "StreamingAssets" / "guids", std::ios::binary);
  ASSERT_TRUE(in) << "assets/StreamingAssets/guids is missing: build the cutline_guids target";
  const std::string committed(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>{});
  std::vector<std::string> problems;
  // Passing the committed text as the previous one keeps the GUIDs it lists, so a difference
  // points to an asset added or removed, or to a line that is damaged or out of order. Both calls
  // report into the same problem list.
  EXPECT_EQ(BuildGuidsText(committed, guids_writer::CollectAssetPaths(assets, problems), problems), committed);
  EXPECT_TRUE(problems.empty());
}

}  // namespace
