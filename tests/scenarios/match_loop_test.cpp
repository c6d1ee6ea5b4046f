// The loop a player goes round: menu, play, win, coins, the next level in the
// menu; and the coins kept across runs with the same data folder.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "authored_levels.h"
#include "game_driver.h"
#include "support/test_world.h"

namespace {

using testing_support::AuthoredLevel;
using testing_support::GameDriver;
using testing_support::TempFolder;

// A function that returns a value can't use ASSERT, so a short list is only recorded as a failure
// here. Callers must check the size themselves before they index into it.
std::vector<AuthoredLevel> Levels() {
  std::string why;
  std::vector<AuthoredLevel> levels = testing_support::AuthoredLevels(testing_support::ScenarioAssetsDir(), why);
  EXPECT_GE(levels.size(), 3u) << why;
  return levels;
}

// A state that still lists the win screen doesn't count, so a WaitFor on this keeps stepping until
// that screen is gone.
bool InMenu(const nlohmann::json& state) {
  return state.value("gameState", "") == "Menu" && GameDriver::Shows(state, "MenuScreen") &&
         !GameDriver::Shows(state, "ResultWinScreen");
}

// A line without the field gives -1, which can't be mistaken for an empty balance of 0.
int Coins(const nlohmann::json& state) { return state.value("coins", -1); }

// Plays the current level to its win screen; the state line there.
nlohmann::json WinToResult(GameDriver& game) {
  if (!game.StartLevel()) return nullptr;
  game.Send("bot win 240");
  // Waits for the button as well as the screen, so a caller can tap "_nextButton" straight from
  // the line returned. The result is null when the wait runs out.
  return game.WaitFor([](const nlohmann::json& s) {
    return GameDriver::Shows(s, "ResultWinScreen") && !GameDriver::ButtonPath(s, "", "_nextButton").empty();
  });
}

// Both sides of one payout: the kills and balance read before the tap, and the menu line read
// after it.
struct Collected {
  int kills = 0;
  int coinsBefore = 0;  // on the win screen
  nlohmann::json menu;  // the state line once back in the menu
};

// Wins the level after the first and collects with the win screen's `button`.
std::optional<Collected> WinSecondLevelAndCollect(GameDriver& game, const std::string& button) {
  // One win on a fresh save leaves the level at index 1 as the next to play.
  if (!game.WinLevels(1)) return std::nullopt;
  const nlohmann::json won = WinToResult(game);
  if (won.is_null()) return std::nullopt;
  // Kills have to be taken from this line, since the menu's fresh level counts from 0 again.
  Collected collected{won.value("kills", 0), Coins(won), nullptr};
  const std::string path = GameDriver::ButtonPath(won, "", button);
  if (path.empty()) return std::nullopt;
  game.Send("tap " + path);
  // Up to 240 * 15 = 3600 frames, twice WaitFor's default, because an advertisement can play
  // before the menu returns.
  collected.menu = game.WaitFor(InMenu, 240, 15);
  if (collected.menu.is_null()) return std::nullopt;
  return collected;
}

TEST(MatchLoop, AWinPaysItsKillsAndTheMenuBuildsTheNextLevel) {
  const std::vector<AuthoredLevel> levels = Levels();
  ASSERT_GE(levels.size(), 3u);
  TempFolder folder;
  GameDriver game(folder.Path() + "/data", "21");
  const nlohmann::json menu = game.WaitFor(InMenu);
  ASSERT_FALSE(menu.is_null()) << game.Errors();
  EXPECT_EQ(menu.value("level", ""), levels[0].name);
  EXPECT_EQ(menu.value("completedLevels", -1), 0);

  const std::optional<Collected> collected = WinSecondLevelAndCollect(game, "_nextButton");
  ASSERT_TRUE(collected) << game.Errors();
  ASSERT_GT(collected->kills, 0) << "the second level has enemies to pay for";
  // The rate itself isn't fixed here, only that it is a whole number per kill: 20 coins for 4
  // kills pass (20 % 4 is 0), 21 would not.
  const int paid = Coins(collected->menu) - collected->coinsBefore;
  EXPECT_GT(paid, 0);
  EXPECT_EQ(paid % collected->kills, 0) << paid << " coins for " << collected->kills << " kills";
  EXPECT_EQ(collected->menu.value("completedLevels", -1), 2);
  // Two levels are complete by now, so the menu should hold the third, at index 2.
  EXPECT_EQ(collected->menu.value("level", ""), levels[2].name);
  EXPECT_EQ(collected->menu.value("kills", -1), 0) << "a fresh level";
  EXPECT_NE(game.Errors().find("showing Test interstitial"), std::string::npos)
      << "an interstitial plays between the win and the menu";
}

TEST(MatchLoop, TheRewardedOfferPaysFiveTimesTheWin) {
  struct Run {
    std::string button;
    int perKill = 0;  // coins paid per kill
    std::string errors;
  };
  // Each run gets the same seed and its own empty data folder, so the button tapped is the only
  // difference in the setup.
  std::vector<Run> runs = {{"_nextButton", 0, ""}, {"_specialRewardButton", 0, ""}};
  for (Run& run : runs) {
    SCOPED_TRACE(run.button);
    TempFolder folder;
    GameDriver game(folder.Path() + "/data", "21");
    const std::optional<Collected> collected = WinSecondLevelAndCollect(game, run.button);
    ASSERT_TRUE(collected) << game.Errors();
    ASSERT_GT(collected->kills, 0);
    // Comparing coins per kill rather than totals keeps the result valid even if the two runs end
    // with different kill counts. With 6 kills, 30 coins give 5 and 150 give 25, five times as
    // much.
    run.perKill = (Coins(collected->menu) - collected->coinsBefore) / collected->kills;
    run.errors = game.Errors();
    EXPECT_EQ(collected->menu.value("completedLevels", -1), 2);
  }
  EXPECT_GT(runs[0].perKill, 0);
  EXPECT_EQ(runs[1].perKill, 5 * runs[0].perKill);
  EXPECT_NE(runs[1].errors.find("showing Test rewarded video"), std::string::npos);
  // Right after the video the manager's pause between advertisements holds the interstitial back.
  EXPECT_NE(runs[0].errors.find("showing Test interstitial"), std::string::npos);
}

TEST(MatchLoop, CoinsAndProgressSurviveARestartWithTheSameDataFolder) {
  TempFolder folder;
  // Declared outside the block so that it outlives the first game, which must have quit before the
  // second one opens the same folder.
  nlohmann::json before;
  {
    GameDriver game(folder.Path() + "/data", "23");
    const std::optional<Collected> collected = WinSecondLevelAndCollect(game, "_nextButton");
    ASSERT_TRUE(collected) << game.Errors();
    before = collected->menu;
    // With a balance of 0, a save that lost the coins would still pass the comparison below.
    ASSERT_GT(Coins(before), 0);
    EXPECT_EQ(game.Quit(), 0) << game.Errors();
  }
  GameDriver again(folder.Path() + "/data", "23");
  const nlohmann::json after = again.WaitFor(InMenu);
  ASSERT_FALSE(after.is_null()) << again.Errors();
  EXPECT_EQ(Coins(after), Coins(before));
  // The two defaults differ on purpose: a field missing from both lines fails instead of comparing
  // equal.
  EXPECT_EQ(after.value("completedLevels", -1), before.value("completedLevels", -2));
  EXPECT_EQ(after.value("level", ""), before.value("level", "?"));
}

TEST(MatchLoop, CoinsCreditedByAWinSurviveAKillRightAfter) {
  TempFolder folder;
  int credited = -1;
  {
    // Held in an optional so that the driver can be destroyed at a chosen moment, before the block
    // ends.
    std::optional<GameDriver> game(std::in_place, folder.Path() + "/data", "29");
    ASSERT_TRUE(game->WinLevels(1)) << game->Errors();
    const nlohmann::json won = WinToResult(*game);
    ASSERT_FALSE(won.is_null()) << game->Errors();
    ASSERT_GT(won.value("kills", 0), 0);
    // The wait after this tap steps a single frame at a time, up to 600. The default of 15 could
    // run on past the credit and give a later save time to cover for a missing one.
    game->Send("tap " + GameDriver::ButtonPath(won, "", "_nextButton"));
    // The first frame the balance shows the reward, the process dies (SIGKILL, no shutdown).
    const nlohmann::json paid =
        game->WaitFor([&](const nlohmann::json& s) { return Coins(s) > Coins(won); }, 600, 1);
    ASSERT_FALSE(paid.is_null()) << game->Errors();
    credited = Coins(paid);
    // There is no Quit first, unlike in the restart test, so the coins must already be on disk at
    // this point.
    game.reset();
  }
  GameDriver again(folder.Path() + "/data", "29");
  const nlohmann::json after = again.WaitFor(InMenu);
  ASSERT_FALSE(after.is_null()) << again.Errors();
  // Compared with the last balance seen before the kill, so both a lost reward and one paid twice
  // would fail.
  EXPECT_EQ(Coins(after), credited);
}

}  // namespace
