// Character slicing played through the real binary: the bot wins the slicing
// tutorial and a level with the slicing arena dropped in; a finger that presses
// without swiping leaves the struck enemy alive and the level going on.
#include <gtest/gtest.h>

#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include "character_slicing_content.h"
#include "game_driver.h"

namespace {

using testing_support::GameDriver;
using testing_support::SlicingContent;

constexpr const char* kTutorial = "Levels/Tutorial_05";
// The attackType values that FindSlicingEnemy looks for in the level's data.
constexpr int kGroundSlicing = 1;
constexpr int kSlicingInAir = 2;

// Walks the object and its children recursively, counting each node whose own template is the
// enemy prefab. A child that names another template adds only the children written under it here,
// since that template's document is not opened; this is why the arena test counts the arena's own
// document. A missing key reads as empty.
int CountEnemies(const nlohmann::json& object) {
  int count = object.value("template", "") == "Prefabs/Characters/KatanaEnemy" ? 1 : 0;
  for (const nlohmann::json& child : object.value("children", nlohmann::json::array())) count += CountEnemies(child);
  return count;
}

// Hands the rest of the level to the bot. The result is the state with the win screen up, or null
// when that never came, so callers check for null before reading fields.
nlohmann::json WinWithTheBot(GameDriver& game) {
  game.Send("bot win 240");
  return game.WaitFor([](const nlohmann::json& s) { return GameDriver::Shows(s, "ResultWinScreen"); });
}

TEST(CharacterSlicingPlay, TheBotCutsEveryStruckEnemyAndWinsTheSlicingTutorial) {
  SlicingContent content({kTutorial});
  const nlohmann::json level = content.ReadLevel(kTutorial);
  glm::vec3 unused;
  ASSERT_TRUE(testing_support::FindSlicingEnemy(level, kGroundSlicing, unused)) << "an enemy sliced on the ground";
  ASSERT_TRUE(testing_support::FindSlicingEnemy(level, kSlicingInAir, unused)) << "an enemy sliced in the air";
  GameDriver game(content.DataDir(), "5", {"--assets", content.AssetsDir()});
  ASSERT_TRUE(game.StartLevel()) << game.Errors();
  const nlohmann::json won = WinWithTheBot(game);
  ASSERT_FALSE(won.is_null()) << game.Errors();
  EXPECT_EQ(won.value("level", ""), "Tutorial_05");
  // The expected count comes from the level as authored, so adding an enemy there raises it
  // without a change here. The default of -1 cannot match any count.
  EXPECT_EQ(won.value("kills", -1), CountEnemies(level)) << "every slicing enemy was cut";
  EXPECT_EQ(won.value("completedLevels", -1), 1);
}

TEST(CharacterSlicingPlay, TheWindowWaitsForAPressAndAPressWithoutASwipeLeavesTheEnemyAlive) {
  SlicingContent content({kTutorial});
  glm::vec3 enemy;
  ASSERT_TRUE(testing_support::FindSlicingEnemy(content.ReadLevel(kTutorial), kGroundSlicing, enemy));
  GameDriver game(content.DataDir(), "7", {"--assets", content.AssetsDir()});
  ASSERT_TRUE(game.StartLevel()) << game.Errors();
  ASSERT_FALSE(game.WaitFor([](const nlohmann::json& s) { return GameDriver::Shows(s, "GameScreen"); }).is_null());
  ASSERT_FALSE(testing_support::RunIntoSlicing(game, enemy).is_null()) << game.Errors();

  // The tutorial comes first; its close button opens the window.
  const nlohmann::json tutorial = game.WaitFor(
      [](const nlohmann::json& s) { return !GameDriver::ButtonPath(s, "Button", "_closeButton").empty(); }, 60, 5);
  ASSERT_FALSE(tutorial.is_null()) << game.Errors();
  EXPECT_TRUE(GameDriver::Shows(tutorial, "CharacterSlicingTutorialScreen"));
  // A missing timeScale reads as 1.0 and fails here, so it cannot pass for a frozen game.
  EXPECT_LT(tutorial.value("timeScale", 1.0), 0.01);
  game.Send("tap " + GameDriver::ButtonPath(tutorial, "Button", "_closeButton"));
  // Both conditions are needed: the window counts as open only once the tutorial is gone as well.
  const nlohmann::json open = game.WaitFor(
      [](const nlohmann::json& s) {
        return GameDriver::Shows(s, "CharacterSlicingScreen") && !GameDriver::Shows(s, "CharacterSlicingTutorialScreen");
      },
      60, 5);
  ASSERT_FALSE(open.is_null()) << game.Errors();
  game.Send("wait 0.5rs");  // the slow-down settles
  // Kept to compare with the value after the long wait, which must match it within 0.001.
  const double slowTime = game.State().value("timeScale", 1.0);
  EXPECT_GT(slowTime, 0.01) << "the tutorial's freeze is over";
  EXPECT_LT(slowTime, 0.5);

  // No press: the window does not close, however long the player waits.
  game.Send("wait 4rs");
  const nlohmann::json waited = game.State();
  EXPECT_TRUE(GameDriver::Shows(waited, "CharacterSlicingScreen")) << waited.dump();
  EXPECT_NEAR(waited.value("timeScale", 1.0), slowTime, 1e-3);
  EXPECT_EQ(waited.value("kills", -1), 0);

  // A press without a swipe, away from the enemy, starts the window's time and cuts nothing.
  game.Send("down 660 1180\nwait 2\nup 660 1180\nwait 0.5rs");
  // Press and release were at the same point, so there was no swipe. The screen is checked after
  // the short wait, while the window should still be open, and the outcome after a further one.
  const nlohmann::json pressed = game.State();
  EXPECT_TRUE(GameDriver::Shows(pressed, "CharacterSlicingScreen")) << "the window runs its time" << pressed.dump();
  game.Send("wait 1.5rs");
  const nlohmann::json closed = game.State();
  EXPECT_EQ(closed.value("kills", -1), 0) << "the struck enemy is still alive";
  EXPECT_TRUE(closed.value("player", nlohmann::json::object()).value("alive", false));
  EXPECT_EQ(closed.value("gameState", ""), "Game");
  EXPECT_FALSE(GameDriver::Shows(closed, "ResultLoseScreen"));
  EXPECT_FALSE(GameDriver::Shows(closed, "ResultWinScreen"));

  // The enemy is struck again, and this time the bot's swipes cut it.
  const nlohmann::json won = WinWithTheBot(game);
  ASSERT_FALSE(won.is_null()) << game.Errors();
  EXPECT_EQ(won.value("kills", -1), CountEnemies(content.ReadLevel(kTutorial)));
}

TEST(CharacterSlicingPlay, TheSlicingArenaDroppedIntoALevelIsPlayedThroughItsOwnStage) {
  constexpr const char* kTrial = "Levels/ArenaTrial";
  // The location lists the trial level before its template is written; WriteLevel has to come
  // before the game starts below.
  SlicingContent content({kTrial});
  // The first tutorial has no enemy of its own: every kill is the arena's.
  nlohmann::json level = content.ReadLevel("Levels/Tutorial_01");
  ASSERT_EQ(CountEnemies(level), 0);
  level["name"] = "ArenaTrial";
  constexpr int kArenaId = 9000;
  // A list of string-keyed pairs becomes a JSON object, while {0, 0, 12} stays an array of x, y
  // and z.
  level["children"].push_back({{"template", "Prefabs/Stages/SlicingArena"},
                               {"id", kArenaId},
                               {"transform", {{"position", {0, 0, 12}}}}});
  for (nlohmann::json& component : level["components"]) {
    if (component.value("type", "") == "LevelThirdPerson") {
      // The ref repeats the id given to the arena child, which ties the controller field to it.
      // The double braces matter: they make an object with the key ref, where single ones would
      // make a two-element array.
      component["fields"]["_characterSlicingLevelController"] = {{"ref", kArenaId}};
    }
  }
  content.WriteLevel(kTrial, level);
  const nlohmann::json arena = content.ReadLevel("Prefabs/Stages/SlicingArena");
  // Without this, an arena with no enemies would let the kill check pass as 0 equal to 0.
  ASSERT_GT(CountEnemies(arena), 0);

  GameDriver game(content.DataDir(), "9", {"--assets", content.AssetsDir()});
  ASSERT_TRUE(game.StartLevel()) << game.Errors();
  const nlohmann::json won = WinWithTheBot(game);
  ASSERT_FALSE(won.is_null()) << game.Errors();
  EXPECT_EQ(won.value("level", ""), "ArenaTrial");
  EXPECT_EQ(won.value("kills", -1), CountEnemies(arena));
  EXPECT_EQ(game.Errors().find("is not sliced"), std::string::npos) << game.Errors();
}

}  // namespace
