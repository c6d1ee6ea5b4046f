// Losing, reviving and hostages, played through the real binary: the level bot
// and the script's own pointer commands steer, the state lines tell what happened.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include "authored_levels.h"
#include "cutline_process.h"
#include "game_driver.h"
#include "support/test_world.h"

namespace {

using namespace std::chrono_literals;
using testing_support::AuthoredLevel;
using testing_support::GameDriver;
using testing_support::TempFolder;

std::vector<AuthoredLevel> Levels() {
  std::string why;
  std::vector<AuthoredLevel> levels = testing_support::AuthoredLevels(testing_support::ScenarioAssetsDir(), why);
  EXPECT_FALSE(levels.empty()) << why;
  return levels;
}

// The first level, in the order a fresh save plays them, whose template holds all of
// `with` and none of `without`; -1 when none does.
int FirstLevelWith(const std::vector<AuthoredLevel>& levels, const std::vector<std::string>& with,
                   const std::vector<std::string>& without = {}) {
  auto holds = [](const AuthoredLevel& level, const std::string& what) {
    return level.text.find(what) != std::string::npos;
  };
  for (size_t i = 0; i < levels.size(); ++i) {
    const bool fits = std::all_of(with.begin(), with.end(), [&](const std::string& w) { return holds(levels[i], w); }) &&
                      std::none_of(without.begin(), without.end(), [&](const std::string& w) { return holds(levels[i], w); });
    if (fits) return static_cast<int>(i);
  }
  return -1;
}

glm::vec3 PlayerPosition(const nlohmann::json& state) {
  const nlohmann::json player = state.value("player", nlohmann::json::object());
  if (!player.is_object()) return glm::vec3(0.0f);
  return {player.value("x", 0.0f), player.value("y", 0.0f), player.value("z", 0.0f)};
}

bool PlayerAlive(const nlohmann::json& state) {
  const nlohmann::json player = state.value("player", nlohmann::json::object());
  return player.is_object() && player.value("alive", false);
}

bool InMatch(const nlohmann::json& state) {
  return state.value("gameState", "") == "Game" && GameDriver::Shows(state, "GameScreen") && PlayerAlive(state);
}

// Where the first object carrying `component` stands in a level template (the
// positions of its parents added; the authored levels neither turn nor scale them).
std::optional<glm::vec3> FindObjectWith(const nlohmann::json& object, const std::string& component,
                                        glm::vec3 parent = glm::vec3(0.0f)) {
  glm::vec3 at = parent;
  const nlohmann::json position = object.value("transform", nlohmann::json::object()).value("position", nlohmann::json());
  if (position.is_array() && position.size() == 3) {
    at += glm::vec3(position[0].get<float>(), position[1].get<float>(), position[2].get<float>());
  }
  for (const nlohmann::json& c : object.value("components", nlohmann::json::array())) {
    if (c.value("type", "") == component) return at;
  }
  for (const nlohmann::json& child : object.value("children", nlohmann::json::array())) {
    if (std::optional<glm::vec3> found = FindObjectWith(child, component, at)) return found;
  }
  return std::nullopt;
}

float FlatDistance(glm::vec3 a, glm::vec3 b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

// Runs the player with short drags towards `target` until it stands within `reach`
// (metres, ignoring height), or away from it until it stands beyond `reach`, or
// until the match ends; the state line then, or null when the player died or
// never got there.
nlohmann::json RunTo(GameDriver& game, glm::vec3 target, float reach, bool away = false, int drags = 60) {
  for (int i = 0; i < drags; ++i) {
    const nlohmann::json state = game.State();
    if (state.is_null() || !PlayerAlive(state)) return nullptr;
    const float distance = FlatDistance(PlayerPosition(state), target);
    if ((away ? distance > reach : distance < reach) || state.value("gameState", "") != "Game" ||
        GameDriver::Shows(state, "ResultLoseScreen")) {
      return state;
    }
    const glm::vec3 towards = target - PlayerPosition(state);
    game.Send(GameDriver::DragTowards(away ? -towards : towards, 0.2));
  }
  return nullptr;
}

TEST(LevelBot, DeathWithoutACheckpointLosesTheLevelAndReturnsToTheMenu) {
  const std::vector<AuthoredLevel> levels = Levels();
  // The player's blade wins every sword fight, so a kill zone is the sure death.
  const int level = FirstLevelWith(levels, {"DeathTrigger"}, {"CheckpointTrigger"});
  ASSERT_GE(level, 0) << "no authored level with a kill zone and without a checkpoint";
  TempFolder folder;
  GameDriver game(folder.Path() + "/data", "11");
  ASSERT_TRUE(game.WinLevels(level)) << game.Errors();
  ASSERT_TRUE(game.StartLevel()) << game.Errors();
  game.Send("bot die 90");
  bool revive = false;
  const nlohmann::json lost = game.WaitFor([&](const nlohmann::json& s) {
    revive = revive || GameDriver::Shows(s, "ReviveScreen");
    return GameDriver::Shows(s, "ResultLoseScreen");
  });
  ASSERT_FALSE(lost.is_null()) << game.Errors();
  EXPECT_FALSE(revive) << "no checkpoint, no revive offer";
  EXPECT_FALSE(lost.value("checkpoint", true));
  EXPECT_FALSE(PlayerAlive(lost));
  EXPECT_EQ(lost.value("completedLevels", -1), level);
  EXPECT_EQ(lost.value("level", ""), levels[level].name);

  // The lose screen's button leads to the menu over the same level, built afresh.
  ASSERT_TRUE(game.Continue()) << lost.dump() << game.Errors();
  const nlohmann::json menu = game.WaitFor([](const nlohmann::json& s) { return GameDriver::Shows(s, "MenuScreen"); });
  ASSERT_FALSE(menu.is_null()) << game.Errors();
  EXPECT_EQ(menu.value("gameState", ""), "Menu");
  EXPECT_FALSE(GameDriver::Shows(menu, "ResultLoseScreen"));
  EXPECT_EQ(menu.value("level", ""), levels[level].name);
  EXPECT_EQ(menu.value("completedLevels", -1), level);
  EXPECT_TRUE(PlayerAlive(menu));
}

// Reaches the level's checkpoint and dies after it, so the revive is offered.
class CheckpointLevel : public ::testing::Test {
 protected:
  void SetUp() override {
    levels = Levels();
    level = FirstLevelWith(levels, {"CheckpointTrigger", "DeathTrigger"});
    ASSERT_GE(level, 0) << "no authored level with a checkpoint and a kill zone";
    game.emplace(folder.Path() + "/data", "13");
    ASSERT_TRUE(game->WinLevels(level)) << game->Errors();
    ASSERT_TRUE(game->StartLevel()) << game->Errors();
    game->Send("bot checkpoint 90");
    atCheckpoint = game->State(120s);
    ASSERT_TRUE(atCheckpoint.value("checkpoint", false)) << atCheckpoint.dump() << game->Errors();
    game->Send("bot die 90");
    offer = game->WaitFor([](const nlohmann::json& s) { return GameDriver::Shows(s, "ReviveScreen"); });
    ASSERT_FALSE(offer.is_null()) << game->Errors();
    EXPECT_FALSE(PlayerAlive(offer));
    EXPECT_FALSE(offer.value("revived", true));
    EXPECT_FALSE(GameDriver::Shows(offer, "ResultLoseScreen"));
  }

  std::vector<AuthoredLevel> levels;
  int level = -1;
  TempFolder folder;
  std::optional<GameDriver> game;
  nlohmann::json atCheckpoint;
  nlohmann::json offer;
};

TEST_F(CheckpointLevel, RefusedReviveLosesTheLevel) {
  const std::string skip = GameDriver::ButtonPath(offer, "Button", "_skipButton");
  ASSERT_FALSE(skip.empty()) << offer.dump();
  game->Send("tap " + skip);
  const nlohmann::json lost =
      game->WaitFor([](const nlohmann::json& s) { return GameDriver::Shows(s, "ResultLoseScreen"); });
  ASSERT_FALSE(lost.is_null()) << game->Errors();
  EXPECT_FALSE(GameDriver::Shows(lost, "ReviveScreen"));
  EXPECT_FALSE(lost.value("revived", true));
  EXPECT_FALSE(PlayerAlive(lost));
  EXPECT_EQ(lost.value("completedLevels", -1), level);
}

TEST_F(CheckpointLevel, AcceptedReviveRespawnsAtTheCheckpointAndWins) {
  const std::string revive = GameDriver::ButtonPath(offer, "Button", "_reviveButton");
  ASSERT_FALSE(revive.empty()) << offer.dump();
  // The desktop ad network plays the rewarded video to its end.
  game->Send("tap " + revive);
  const nlohmann::json back = game->WaitFor(
      [](const nlohmann::json& s) { return InMatch(s) && !GameDriver::Shows(s, "ReviveScreen"); }, 120, 5);
  ASSERT_FALSE(back.is_null()) << game->Errors();
  EXPECT_TRUE(back.value("revived", false));
  EXPECT_TRUE(back.value("checkpoint", false)) << "the checkpoint is kept";
  EXPECT_LT(FlatDistance(PlayerPosition(back), PlayerPosition(atCheckpoint)), 3.0f)
      << back.dump() << "\n" << atCheckpoint.dump();
  EXPECT_EQ(back.value("kills", -1), offer.value("kills", -2)) << "kills are kept";

  game->Send("bot win 240");
  const nlohmann::json won =
      game->WaitFor([](const nlohmann::json& s) { return GameDriver::Shows(s, "ResultWinScreen"); });
  ASSERT_FALSE(won.is_null()) << game->Errors();
  EXPECT_TRUE(won.value("revived", false));
  EXPECT_EQ(won.value("completedLevels", -1), level + 1);
}

TEST_F(CheckpointLevel, ASecondDeathAfterTheReviveLosesWithoutAnOffer) {
  game->Send("tap " + GameDriver::ButtonPath(offer, "Button", "_reviveButton"));
  ASSERT_FALSE(game->WaitFor(InMatch, 120, 5).is_null()) << game->Errors();
  game->Send("bot die 90");
  bool offeredAgain = false;
  const nlohmann::json lost = game->WaitFor([&](const nlohmann::json& s) {
    offeredAgain = offeredAgain || GameDriver::Shows(s, "ReviveScreen");
    return GameDriver::Shows(s, "ResultLoseScreen");
  });
  ASSERT_FALSE(lost.is_null()) << game->Errors();
  EXPECT_FALSE(offeredAgain) << "one revive a level";
  EXPECT_TRUE(lost.value("revived", false));
}

// A bomb set off by the player takes the hostage standing beside it with it.
TEST(LevelBot, AHostageKilledLosesTheLevelThoughThePlayerLives) {
  const std::vector<AuthoredLevel> levels = Levels();
  const int level = FirstLevelWith(levels, {"BombTrigger", "Prefabs/Characters/Hostage"});
  ASSERT_GE(level, 0) << "no authored level with a bomb and a hostage";
  const nlohmann::json tree = nlohmann::json::parse(levels[level].text, nullptr, false);
  const std::optional<glm::vec3> bomb = FindObjectWith(tree, "BombTrigger");
  ASSERT_TRUE(bomb);

  TempFolder folder;
  GameDriver game(folder.Path() + "/data", "17");
  ASSERT_TRUE(game.WinLevels(level)) << game.Errors();
  ASSERT_TRUE(game.StartLevel()) << game.Errors();
  const nlohmann::json started = game.WaitFor(InMatch, 120, 10);
  ASSERT_FALSE(started.is_null()) << game.Errors();

  ASSERT_FALSE(RunTo(game, *bomb, 0.8f).is_null()) << "never reached the bomb\n" << game.Errors();
  // Clear of the blast before the bomb goes off.
  ASSERT_FALSE(RunTo(game, *bomb, 3.5f, true).is_null()) << "caught by the blast\n" << game.Errors();

  bool revive = false;
  const nlohmann::json lost = game.WaitFor([&](const nlohmann::json& s) {
    revive = revive || GameDriver::Shows(s, "ReviveScreen");
    return GameDriver::Shows(s, "ResultLoseScreen");
  });
  ASSERT_FALSE(lost.is_null()) << game.Errors();
  EXPECT_TRUE(PlayerAlive(lost)) << "the hostage's death lost it, not the player's";
  EXPECT_FALSE(revive);
  EXPECT_EQ(lost.value("completedLevels", -1), level);
}

}  // namespace
