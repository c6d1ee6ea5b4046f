// A picture of a swipe across a struck enemy in the slicing tutorial, taken by
// the real binary's `screenshot` command: the trail must draw the swiped line,
// left and right of the body it cut. Set CUTLINE_RENDER_SHOTS to a folder to
// keep the picture; without a GL context (no display) the test is skipped.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include "character_slicing_content.h"
#include "game_driver.h"
#include "support/picture.h"

namespace {

using testing_support::GameDriver;
using testing_support::Picture;
using testing_support::SlicingContent;

constexpr const char* kTutorial = "Levels/Tutorial_05";
// The swipe, in window pixels: across the middle of the view, where the
// slicing camera holds the struck enemy, a little above its centre point.
constexpr int kSwipeY = 600;
constexpr int kSwipeFromX = 220;
constexpr int kSwipeToX = 620;
constexpr int kBand = 14;  // pixels above and below the swiped row

bool IsTrail(const Picture& picture, int x, int y) {
  const glm::ivec3 c = picture.At(x, y);
  return c.b > 200 && c.g > 180 && c.r < 170 && c.b > c.r + 60;
}

// The share of the columns between x0 and x1 with a trail pixel within kBand of row y.
float CrossedShare(const Picture& picture, int y, int x0, int x1) {
  int columns = 0;
  int crossed = 0;
  for (int x = x0; x <= x1; x += 2) {
    ++columns;
    for (int dy = -kBand; dy <= kBand; ++dy) {
      if (IsTrail(picture, x, y + dy)) {
        ++crossed;
        break;
      }
    }
  }
  return columns ? static_cast<float>(crossed) / static_cast<float>(columns) : 0.0f;
}

TEST(CharacterSlicingShot, TheSwipeDrawsItsLineAcrossTheStruckEnemy) {
  SlicingContent content({kTutorial});
  glm::vec3 enemy;
  ASSERT_TRUE(testing_support::FindSlicingEnemy(content.ReadLevel(kTutorial), 1, enemy));
  const char* keep = std::getenv("CUTLINE_RENDER_SHOTS");
  const std::string folder = keep && *keep ? std::string(keep) : content.DataDir();
  std::filesystem::create_directories(folder);
  const std::string file = folder + "/character_slicing_swipe.png";
  std::filesystem::remove(file);

  GameDriver game(content.DataDir(), "3", {"--assets", content.AssetsDir()});
  ASSERT_TRUE(game.StartLevel()) << game.Errors();
  ASSERT_FALSE(game.WaitFor([](const nlohmann::json& s) { return GameDriver::Shows(s, "GameScreen"); }).is_null());
  ASSERT_FALSE(testing_support::RunIntoSlicing(game, enemy).is_null()) << game.Errors();
  const nlohmann::json tutorial = game.WaitFor(
      [](const nlohmann::json& s) { return !GameDriver::ButtonPath(s, "Button", "_closeButton").empty(); }, 60, 5);
  ASSERT_FALSE(tutorial.is_null()) << game.Errors();
  // The camera settles on the enemy before the swipe.
  game.Send("tap " + GameDriver::ButtonPath(tutorial, "Button", "_closeButton") + "\nwait 1rs");
  game.Send("drag " + std::to_string(kSwipeFromX) + " " + std::to_string(kSwipeY) + " " + std::to_string(kSwipeToX) +
            " " + std::to_string(kSwipeY) + " 0.1\nwait 30\nscreenshot " + file);
  const nlohmann::json cut = game.State();
  if (!std::filesystem::exists(file) && game.Errors().find("no GL context") != std::string::npos) {
    GTEST_SKIP() << "no GL context to draw with: " << game.Errors();
  }
  EXPECT_TRUE(GameDriver::Shows(cut, "CharacterSlicingScreen")) << cut.dump();
  EXPECT_EQ(cut.value("kills", -1), 1) << "the swipe cut the enemy";

  const Picture picture = testing_support::LoadPicture(file);
  ASSERT_EQ(picture.width, 720) << file;
  ASSERT_EQ(picture.height, 1280) << file;
  // The line runs from one side of the body to the other.
  EXPECT_GT(CrossedShare(picture, kSwipeY, kSwipeFromX + 20, kSwipeToX - 20), 0.5f) << file;
  EXPECT_GT(CrossedShare(picture, kSwipeY, kSwipeFromX + 20, kSwipeFromX + 80), 0.8f) << "where the swipe began " << file;
  EXPECT_GT(CrossedShare(picture, kSwipeY, kSwipeToX - 80, kSwipeToX - 20), 0.8f) << "where it ended " << file;
  // Nowhere else.
  EXPECT_LT(CrossedShare(picture, kSwipeY - 250, kSwipeFromX, kSwipeToX), 0.05f) << file;
  EXPECT_LT(CrossedShare(picture, kSwipeY + 250, kSwipeFromX, kSwipeToX), 0.05f) << file;
}

}  // namespace
