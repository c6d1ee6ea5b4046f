/*
 * Checks how the GUID list is parsed and how a GUID is looked up in it. ReadGuidMap is tested
 * directly on text, while the other tests go through GuidToAssetPath, which reads the list from
 * the streaming assets folder of the engine's Resources on first use and keeps the result for that
 * engine run, even when it is empty. A test therefore has to write its list and call UseFolder
 * before the first lookup.
 */
#include <string>

#include <gtest/gtest.h>

#include "asset_link_world.h"
#include "presentation/asset_links/guid_mapper.h"
#include "support/log_capture.h"

namespace {

using asset_link_test::LinkWorld;

// 32 hex digits without dashes, the form the reader accepts. Whatever follows on the line, from
// the 33rd character on, is the path.
const std::string menuGuid = "0123456789abcdef0123456789abcdef";

TEST(GuidMapperTest, ReadGuidMapTakesWellFormedLinesOnly) {
  struct Case {
    const char* name;
    std::string text;
    std::string guid;          // looked up afterwards
    std::string expectedPath;  // "" = not in the map
    size_t size;
    int errors;
    std::string errorFragment;
  };
  const Case cases[] = {
      {"one entry", menuGuid + "Assets/Resources/Screens/MenuScreen.json\n", menuGuid,
       "Assets/Resources/Screens/MenuScreen.json", 1, 0, ""},
      {"no final line feed", menuGuid + "Assets/A.json", menuGuid, "Assets/A.json", 1, 0, ""},
      {"CRLF endings", menuGuid + "Assets/A.json\r\n\r\n", menuGuid, "Assets/A.json", 1, 0, ""},
      {"blank lines skipped", "\n\n" + menuGuid + "Assets/A.json\n\n", menuGuid, "Assets/A.json", 1, 0, ""},
      {"path begins right after the GUID", menuGuid + " spaced.json\n", menuGuid, " spaced.json", 1, 0, ""},
      {"upper case hex is a GUID", "0123456789ABCDEF0123456789ABCDEFAssets/A.json", "0123456789ABCDEF0123456789ABCDEF",
       "Assets/A.json", 1, 0, ""},
      {"a GUID without a path", menuGuid + "\n" + menuGuid + "x\n", menuGuid, "x", 1, 1, "line 1 skipped"},
      {"a short line", "abc\n", menuGuid, "", 0, 1, "line 1 skipped"},
      {"not hex", "0123456789abcdef0123456789abcdeZAssets/A.json\n", menuGuid, "", 0, 1, "not a hex GUID"},
      {"dashed GUID", "01234567-89ab-cdef-0123-456789abcdefAssets/A.json\n", menuGuid, "", 0, 1, "not a hex GUID"},
      {"repeated GUID keeps the first", menuGuid + "First.json\n" + menuGuid + "Second.json\n", menuGuid,
       "First.json", 1, 1, "line 2 skipped"},
      {"bad line numbers count blank lines", "\n\nshort\n", menuGuid, "", 0, 1, "line 3 skipped"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Made anew for each row, so the error count belongs to that row alone.
    testing_support::ScopedLogCapture capture;
    const auto map = GuidMapper::ReadGuidMap(c.text, "test/guids");
    EXPECT_EQ(map.size(), c.size);
    auto it = map.find(c.guid);
    EXPECT_EQ(it == map.end() ? std::string() : it->second, c.expectedPath);
    EXPECT_EQ(capture.Errors(), c.errors);
    if (!c.errorFragment.empty()) {
      EXPECT_TRUE(capture.Contains(c.errorFragment));
      // The source name handed to ReadGuidMap has to be in the log, or nobody could tell which
      // list holds the bad line.
      EXPECT_TRUE(capture.Contains("test/guids"));
    }
  }
}

TEST(GuidMapperTest, MissingFileIsOneErrorAndAnEmptyMap) {
  LinkWorld w;
  engine::Resources& resources = w.UseFolder();
  testing_support::ScopedLogCapture capture;

  EXPECT_EQ(GuidMapper::GuidToAssetPath(menuGuid), "");
  // The failed read is remembered, so this lookup and the GuidMap call after it add no further
  // error.
  EXPECT_EQ(GuidMapper::GuidToAssetPath(menuGuid), "");
  EXPECT_TRUE(GuidMapper::GuidMap().empty());

  // Has to stop the test on failure, because the next line reads the first captured entry.
  ASSERT_EQ(capture.Errors(), 1);
  EXPECT_EQ(capture.Lines()[0].text, "GuidMapper.Error can't find file : " + resources.StreamingAssetsPath() + "/guids");
}

TEST(GuidMapperTest, ParsesOncePerEngineRun) {
  {
    LinkWorld w;
    w.Write("StreamingAssets/guids", menuGuid + "Assets/Resources/First.json\n");
    w.UseFolder();
    EXPECT_EQ(GuidMapper::GuidToAssetPath(menuGuid), "Assets/Resources/First.json");

    // Changing the file after the first lookup shows where the next answer comes from: a fresh
    // read would give Second.json.
    w.Write("StreamingAssets/guids", menuGuid + "Assets/Resources/Second.json\n");
    EXPECT_EQ(GuidMapper::GuidToAssetPath(menuGuid), "Assets/Resources/First.json") << "the file was read once";
    EXPECT_EQ(GuidMapper::GuidToAssetPath("ffffffffffffffffffffffffffffffff"), "");
  }
  // A new engine starts over with its own assets folder.
  LinkWorld next;
  // The first world is gone by now, and the same GUID must resolve through this file and not
  // through the map kept for the earlier engine.
  next.Write("StreamingAssets/guids", menuGuid + "Assets/Resources/Other.json\n");
  next.UseFolder();
  EXPECT_EQ(GuidMapper::GuidToAssetPath(menuGuid), "Assets/Resources/Other.json");
}

}  // namespace
