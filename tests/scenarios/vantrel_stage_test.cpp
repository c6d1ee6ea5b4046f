// The throwing tutorial played through the real binary: the player runs into
// the stage, the thrower takes over, and either the bot's taps win it or, with
// no tap at all, the first enemy to reach the thrower loses the level.
// The level is played from a copy of the content whose first tutorial location
// starts with it, so the test does not hang on where the level is listed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "authored_levels.h"
#include "cutline_process.h"
#include "game_driver.h"
#include "support/test_world.h"

namespace {

namespace fs = std::filesystem;
using testing_support::GameDriver;
using testing_support::TempFolder;

constexpr const char* kLevel = "Levels/Tutorial_04";
constexpr int kStageEnemies = 3;

// A copy of the content in which a fresh save plays the throwing tutorial first.
std::string ContentStartingWithTheLevel(const std::string& folder) {
  const fs::path copy = fs::path(folder) / "assets";
  fs::copy(testing_support::ScenarioAssetsDir(), copy, fs::copy_options::recursive);
  const fs::path settings = copy / "Resources/Data/Levels/LocationsSettings.json";
  std::ifstream in(settings);
  nlohmann::json document = nlohmann::json::parse(in, nullptr, false);
  in.close();
  EXPECT_TRUE(document.is_object()) << settings;
  if (!document.is_object()) return copy.string();
  nlohmann::json& locations = document["fields"]["_tutorialLocationInfos"];
  for (nlohmann::json& location : locations) {
    nlohmann::json& levels = location["LocationLevels"];
    for (auto it = levels.begin(); it != levels.end();) {
      it = it->value("LevelTemplate", nlohmann::json::object()).value("template", "") == kLevel ? levels.erase(it) : it + 1;
    }
  }
  EXPECT_FALSE(locations.empty()) << "no tutorial location to start with";
  if (locations.empty()) return copy.string();
  nlohmann::json& first = locations[0]["LocationLevels"];
  first.insert(first.begin(), nlohmann::json{{"LevelTemplate", {{"template", kLevel}}}});
  std::ofstream(settings) << document.dump(1);
  return copy.string();
}

class VantrelStage : public ::testing::Test {
 protected:
  void SetUp() override {
    game.emplace(folder.Path() + "/data", "21",
                 std::vector<std::string>{"--assets", ContentStartingWithTheLevel(folder.Path())});
    ASSERT_TRUE(game->StartLevel()) << game->Errors();
  }

  // Runs the player up the level until the throwing stage's screen shows; that state line.
  nlohmann::json RunIntoTheStage() {
    for (int i = 0; i < 40; ++i) {
      const nlohmann::json state = game->State();
      if (state.is_null()) return state;
      if (GameDriver::Shows(state, "VantrelScreen")) return state;
      EXPECT_FALSE(GameDriver::Shows(state, "ResultLoseScreen")) << state.dump();
      // Short drags: the last one has ended before the camera has turned to the thrower.
      game->Send(GameDriver::DragTowards({0, 0, 1}, 0.2));
    }
    return nullptr;
  }

  TempFolder folder;
  std::optional<GameDriver> game;
};

TEST_F(VantrelStage, TheBotsTapsKillEveryEnemyAndTheRunGoesOnToTheFinish) {
  const nlohmann::json stage = RunIntoTheStage();
  ASSERT_FALSE(stage.is_null()) << game->Errors();
  EXPECT_EQ(stage.value("level", ""), "Tutorial_04");
  EXPECT_FALSE(GameDriver::Shows(stage, "GameScreen")) << "the stage screen replaces the game screen";
  EXPECT_EQ(stage.value("kills", -1), 0);

  game->Send("bot win 120");
  const nlohmann::json won = game->WaitFor([](const nlohmann::json& s) { return GameDriver::Shows(s, "ResultWinScreen"); });
  ASSERT_FALSE(won.is_null()) << game->Errors();
  EXPECT_EQ(won.value("kills", -1), kStageEnemies);
  EXPECT_EQ(won.value("completedLevels", -1), 1);
  EXPECT_TRUE(won.value("player", nlohmann::json::object()).value("alive", false));
  EXPECT_GT(won.value("player", nlohmann::json::object()).value("z", 0.0f), stage.value("player", nlohmann::json::object()).value("z", 0.0f))
      << "the player ran on past the stage";
}

TEST_F(VantrelStage, WithoutATapTheFirstEnemyToReachTheThrowerLosesTheLevel) {
  const nlohmann::json stage = RunIntoTheStage();
  ASSERT_FALSE(stage.is_null()) << game->Errors();
  bool revive = false;
  const nlohmann::json lost = game->WaitFor([&](const nlohmann::json& s) {
    revive = revive || GameDriver::Shows(s, "ReviveScreen");
    return GameDriver::Shows(s, "ResultLoseScreen");
  });
  ASSERT_FALSE(lost.is_null()) << game->Errors();
  EXPECT_FALSE(revive) << "a lost stage offers no revive";
  EXPECT_EQ(lost.value("kills", -1), 0);
  EXPECT_EQ(lost.value("completedLevels", -1), 0);
  EXPECT_EQ(lost.value("level", ""), "Tutorial_04");

  // The lose screen leads back to the menu over the same level.
  ASSERT_TRUE(game->Continue()) << lost.dump() << game->Errors();
  const nlohmann::json menu = game->WaitFor([](const nlohmann::json& s) { return GameDriver::Shows(s, "MenuScreen"); });
  ASSERT_FALSE(menu.is_null()) << game->Errors();
  EXPECT_EQ(menu.value("level", ""), "Tutorial_04");
}

// The bot alone, from the entry jump: it runs into the stage, wins it and runs on to the finish.
TEST(VantrelStageBot, PlaysTheWholeLevelFromAFreshSave) {
  TempFolder folder;
  const auto run = testing_support::RunCutline({"--headless", "--bot", "1", "--seed", "3", "--data-dir",
                                                folder.Path() + "/data", "--assets", ContentStartingWithTheLevel(folder.Path())},
                                               std::chrono::seconds(120));
  EXPECT_EQ(run.status, 0) << run.errors;
  const std::vector<nlohmann::json> states = GameDriver::StateLines(run.out);
  ASSERT_EQ(states.size(), 1u) << run.out;
  EXPECT_EQ(states[0].value("level", ""), "Tutorial_04");
  EXPECT_TRUE(GameDriver::Shows(states[0], "ResultWinScreen")) << states[0].dump();
  EXPECT_EQ(states[0].value("kills", -1), kStageEnemies);
}

}  // namespace
