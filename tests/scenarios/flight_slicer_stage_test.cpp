// The flight-slicer stage in its tutorial level, played by the real binary on a
// copy of the content that lists that level alone: the level bot aims, throws
// and steers the blade through every target and wins; a blade thrown and never
// steered cuts what stands in its way, flies on into the hall's end wall and
// loses the level. The slow flight is pictured with the blade's trail.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include "authored_levels.h"
#include "cutline_process.h"
#include "game_driver.h"
#include "support/picture.h"
#include "support/test_world.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing_support::GameDriver;
using testing_support::Picture;
using testing_support::TempFolder;

constexpr const char* kStageLevel = "Levels/Tutorial_06";
constexpr const char* kStageLevelName = "Tutorial_06";
constexpr int kTargets = 3;

// The content with the stage's level as the one tutorial level; empty with `why` on failure.
std::string ContentWithOnlyTheStageLevel(const TempFolder& folder, std::string& why) {
  const fs::path copy = fs::path(folder.Path()) / "assets";
  std::error_code error;
  fs::copy(testing_support::ScenarioAssetsDir(), copy, fs::copy_options::recursive, error);
  if (error) {
    why = "cannot copy the content: " + error.message();
    return "";
  }
  const fs::path settings = copy / "Resources/Data/Levels/LocationsSettings.json";
  std::ifstream in(settings);
  nlohmann::json document = nlohmann::json::parse(in, nullptr, false);
  if (!document.is_object() || !document["fields"]["_tutorialLocationInfos"].is_array() ||
      document["fields"]["_tutorialLocationInfos"].empty()) {
    why = settings.string() + " has no tutorial location";
    return "";
  }
  document["fields"]["_tutorialLocationInfos"][0]["LocationLevels"] =
      nlohmann::json::array({{{"LevelTemplate", {{"template", kStageLevel}}}}});
  std::ofstream(settings) << document.dump(1);
  return copy.string();
}

// The pale cyan of the blade's trail and the steel of the blade, against the
// warm hall: not redder than blue, bright, and not the white of the markers.
bool IsTrailColour(glm::ivec3 c) { return c.b + 10 >= c.r && c.g > 150 && c.r < 240; }

// The share of trail-coloured pixels in the window's rectangle.
float TrailShare(const Picture& picture, glm::ivec2 from, glm::ivec2 to) { return picture.Share(from, to, IsTrailColour); }

bool Shows(const nlohmann::json& state, const std::string& screen) { return GameDriver::Shows(state, screen); }

class FlightSlicerStage : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    assets_ = ContentWithOnlyTheStageLevel(temp_, why);
    ASSERT_FALSE(assets_.empty()) << why;
  }

  // From the menu to the stage: the match starts and the player runs straight
  // into the launch trigger; the aiming screen shows.
  void RunIntoTheStage(GameDriver& game) {
    ASSERT_FALSE(game.WaitFor([](const nlohmann::json& s) { return Shows(s, "MenuScreen"); }).is_null());
    ASSERT_TRUE(game.StartLevel()) << game.Errors();
    ASSERT_FALSE(game.WaitFor([](const nlohmann::json& s) { return Shows(s, "GameScreen"); }).is_null());
    game.Send(GameDriver::DragTowards({0, 0, 1}, 1.5));
    const nlohmann::json aiming =
        game.WaitFor([](const nlohmann::json& s) { return Shows(s, "TargetingFlightSlicerScreen"); });
    ASSERT_FALSE(aiming.is_null()) << "the stage never started: " << game.Errors();
    EXPECT_EQ(aiming.value("level", ""), kStageLevelName);
  }

  // Press, hold while the camera turns to aim, let go: the blade is thrown
  // straight ahead; the steering tutorial is closed when it shows.
  void ThrowStraight(GameDriver& game) {
    game.Send("down 360 640\nwait 60\nup 360 640");
    const nlohmann::json tutorial =
        game.WaitFor([](const nlohmann::json& s) { return Shows(s, "FlightSlicerMoveTutorialScreen"); }, 60, 5);
    ASSERT_FALSE(tutorial.is_null()) << "no steering tutorial in the tutorial stage: " << game.Errors();
    // The slow time waits for the tutorial: until it is closed the game stands nearly still.
    game.Send("wait 60");
    const nlohmann::json held = game.State();
    EXPECT_TRUE(Shows(held, "FlightSlicerMoveTutorialScreen"));
    EXPECT_FALSE(Shows(held, "FlightSlicerScreen"));
    EXPECT_LT(held.value("timeScale", 1.0), 0.01);
    game.Send("tap FlightSlicerMoveTutorialScreen/SafeArea/CloseButton");
    ASSERT_FALSE(game.WaitFor([](const nlohmann::json& s) { return Shows(s, "FlightSlicerScreen"); }, 60, 5).is_null())
        << game.Errors();
  }

  TempFolder temp_;
  std::string assets_;
};

TEST_F(FlightSlicerStage, TheBotAimsThrowsAndSteersTheBladeThroughEveryTargetAndWins) {
  const testing_support::CutlineRun run = testing_support::RunCutline(
      {"--headless", "--assets", assets_, "--seed", "1", "--data-dir", temp_.Path() + "/data", "--bot", "1"}, 300s);
  ASSERT_EQ(run.status, 0) << run.errors;
  const std::vector<nlohmann::json> states = GameDriver::StateLines(run.out);
  ASSERT_EQ(states.size(), 1u) << run.out;
  EXPECT_EQ(states[0].value("level", ""), kStageLevelName);
  EXPECT_EQ(states[0].value("kills", 0), kTargets) << "the blade cut every target";
  EXPECT_EQ(states[0].value("completedLevels", 0), 1);
}

TEST_F(FlightSlicerStage, ABladeNeverSteeredCutsWhatIsAheadAndIsLostOnTheWall) {
  GameDriver game(temp_.Path() + "/data", "1", {"--assets", assets_});
  RunIntoTheStage(game);
  ThrowStraight(game);
  game.Send("wait 40");  // the slow-down takes half a second
  const nlohmann::json slow = game.State();
  EXPECT_LT(slow.value("timeScale", 1.0), 0.5) << "the blade flies in slow motion";

  const nlohmann::json lost =
      game.WaitFor([](const nlohmann::json& s) { return Shows(s, "ResultLoseScreen"); }, 200, 30);
  ASSERT_FALSE(lost.is_null()) << "the blade never hit the wall: " << game.Errors();
  EXPECT_GE(lost.value("kills", 0), 1) << "the target straight ahead is cut on the way";
  EXPECT_LT(lost.value("kills", 0), kTargets);
  EXPECT_EQ(lost.value("completedLevels", -1), 0);
  EXPECT_TRUE(lost["player"].value("alive", false)) << "the blade was lost, not the player";
  EXPECT_EQ(game.Quit(), 0) << game.Errors();
}

TEST_F(FlightSlicerStage, TheSlowFlightShowsTheBladeWithItsTrail) {
  const char* keep = std::getenv("CUTLINE_RENDER_SHOTS");
  const std::string folder = keep && *keep ? std::string(keep) : temp_.Path();
  fs::create_directories(folder);
  GameDriver game(temp_.Path() + "/data", "1", {"--assets", assets_});
  RunIntoTheStage(game);
  ThrowStraight(game);
  const std::string file = folder + "/flight_slicer.png";
  // Late enough that the streak of the fast throw has run out: what trails now was laid in slow motion.
  game.Send("wait 240\nscreenshot " + file);
  const nlohmann::json state = game.State();
  if (!fs::exists(file) && game.Errors().find("no GL context") != std::string::npos) {
    GTEST_SKIP() << "no GL context to draw with: " << game.Errors();
  }
  ASSERT_TRUE(Shows(state, "FlightSlicerScreen")) << "the blade was lost before the picture";
  const Picture picture = testing_support::LoadPicture(file);
  ASSERT_EQ(picture.width, 720) << file;
  EXPECT_LT(state.value("timeScale", 1.0), 0.1) << "slow motion";
  // The camera follows the blade from behind: the blade stands in the middle
  // of the view, its trail running from it down towards the camera.
  EXPECT_GT(TrailShare(picture, {300, 650}, {420, 1050}), 0.05f) << "no blade or trail in the middle of " << file;
  EXPECT_LT(TrailShare(picture, {0, 1100}, {200, 1279}), 0.01f) << "the floor aside reads as trail in " << file;
}

}  // namespace
