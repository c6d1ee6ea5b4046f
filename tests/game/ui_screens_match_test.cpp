// One match through the real screens: the menu with its panel and the coins bar,
// the game screen, and the win and lose screens with their rewards and their
// way back to the menu.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "characters/character_base.h"
#include "characters/enemy_character.h"
#include "characters/health/health_component.h"
#include "core/game_state_manager.h"
#include "core/statistics_manager.h"
#include "engine/platform/fake_platform.h"
#include "engine/ui/text.h"
#include "levels/level_base.h"
#include "levels/levels_manager.h"
#include "meta/currencies/main_money_handler.h"
#include "services/ads/advertisement_manager.h"
#include "presentation/asset_links/asset_link.h"
#include "support/log_capture.h"
#include "support/set_field.h"
#include "ui/screens/game_screen.h"
#include "ui/screens/menu_panel_popup.h"
#include "ui/screens/menu_screen.h"
#include "ui/screens/result_lose_screen.h"
#include "ui/screens/result_win_screen.h"
#include "ui/screens/universal_screen.h"
#include "ui_world.h"

namespace {

using Olvaren::ResourcesFramework::Demo::MainMoneyHandler;

// Screens/Animations/ScreenRest: an animation clip, not a screen.
constexpr const char* kScreenRestGuid = "8b467f2940acbeb827e40e0ae04f5b1c";
// Deliver puts this unit on every notification, so Initialized, Loaded, RewardReceived and Hidden
// all concern the same ad.
const engine::AdUnit kRewarded{engine::AdFormat::Rewarded, "cutline-rewarded"};  // Data/Ads/MediationSettings

// Each test gets a freshly booted game with the menu up. The helpers move it on by stepping the
// world, so what a test reads is the state after the last step.
class MatchScreensTest : public ::testing::Test {
 protected:
  GameState State() { return GameStateManager::Instance().GetGameState(); }
  LevelBase& Level() { return *LevelsManager::Instance().CurrentLevel(); }
  std::string TextAt(const std::string& path) { return ui.Find(path)->GetComponent<engine::Text>()->GetText(); }
  // False for a missing object as well as for one that cannot be pressed at the moment. The win
  // test relies on the second case to see that its button is blocked.
  bool Visible(const std::string& path) {
    engine::SceneObject* object = ui.Find(path);
    return object && ui.world.GetUi().IsInteractable(*object);
  }

  // Until `done` holds, at most `seconds` of real time.
  template <class Done>
  bool RunUntil(Done done, double seconds = 10.0) {
    // One step counts as a sixtieth of a second, so 2.0 seconds allow at most 120 steps. A
    // condition that already holds costs no step, and the call after the loop catches one that
    // comes true on the very last step. As `done` is asked again after it has held, it must not
    // change anything itself.
    for (int frame = 0; frame < static_cast<int>(seconds * 60) && !done(); ++frame) ui.world.Step();
    return done();
  }

  // The first tutorial has no enemies; the second has.
  void UseLevelWithEnemies() {
    // The index counts from zero, so 1 is the second level. It has to be set before CreateLevel,
    // and the whole helper has to run before StartMatch, while the menu is still up.
    StatisticsManager::Instance().SetCurrentLocationLevelIndex(1);
    LevelsManager::Instance().CreateLevel();
    ui.world.Step(2);
  }

  // The show animation of the menu has to end before the tap. The state is Game right after the
  // tap, but the game screen comes only some frames later, hence the wait. A failed ASSERT in here
  // leaves this helper only, not the test that called it.
  void StartMatch() {
    ui.Settle();
    ui.Tap("StartButton");
    ASSERT_EQ(State(), GameState::Game);
    ASSERT_TRUE(RunUntil([&] { return screens.GetCurrentScreen<GameScreen>() != nullptr; })) << "after the entry jump";
  }

  // Dead enemies are skipped and not counted. The result can be lower than `count` when too few
  // are alive, which is why callers assert on it before they rely on the number of kills.
  int KillEnemies(int count) {
    int killed = 0;
    for (EnemyCharacter* enemy : ui.world.GetWorld().FindObjectsOfType<EnemyCharacter>()) {
      if (killed == count) break;
      if (!enemy->IsAlive()) continue;
      enemy->HealthComponent()->ForceKill(CharacterKillType::Ragdoll);
      ++killed;
    }
    // Gives the game one frame to handle the kills before the caller goes on.
    ui.world.Step();
    return killed;
  }

  // The bare Instance() call makes sure the manager exists before the first notification goes out.
  // Initialized has to come before Loaded.
  void ReadyVideo() {
    AdvertisementManager::Instance();
    Deliver(engine::AdNotificationKind::Initialized);
    Deliver(engine::AdNotificationKind::Loaded);
  }
  // The step lets the notification be handled before the caller checks anything, so two calls in a
  // row arrive in two separate frames.
  void Deliver(engine::AdNotificationKind kind) {
    ui.world.GetPlatform().ads.Deliver({.kind = kind, .ad = kRewarded, .error = {}, .reward = {}});
    ui.world.Step();
  }

  // Has to stay above `screens`: members are initialised in the order of declaration, and the
  // reference is taken from this object.
  ui_testing::UiWorld ui{ui_testing::BootTheGame{}};
  ScreensManager& screens = ui.screens;
};

TEST_F(MatchScreensTest, TheMenuComesWithItsPanelAndTheCoinsBar) {
  // The fixture has booted the game by now, so the capture holds only what is logged from here on.
  testing_support::ScopedLogCapture log;
  ui.Settle();
  EXPECT_NE(screens.GetCurrentScreen<MenuScreen>(), nullptr);
  const std::vector<PopupBase*> popups = screens.ShowedPopups();
  ASSERT_EQ(popups.size(), 1u);
  EXPECT_NE(dynamic_cast<MenuPanelPopup*>(popups[0]), nullptr);
  EXPECT_TRUE(screens.GetUniversalScreen<UniversalScreen>()->IsActive());
  EXPECT_TRUE(Visible("MenuScreen/Background/SafeArea/StartButton"));
  EXPECT_TRUE(Visible("MenuPanelPopup/SafeArea/Bar/HomeButton"));
  EXPECT_EQ(TextAt("UniversalScreen/SafeArea/CoinsBar/Count"), std::to_string(MainMoneyHandler::Instance().Balance()));
  // With a start position of 0, rfind can match only at the beginning of the line, so this is a
  // "starts with" check.
  for (const auto& line : log.Lines()) EXPECT_NE(line.text.rfind("Can't find screen", 0), 0u) << line.text;
}

TEST_F(MatchScreensTest, PlayingHidesTheMenuAndItsPanelAndShowsTheGameScreen) {
  StartMatch();
  EXPECT_TRUE(screens.ShowedPopups().empty());
  // GetScreen still finds the menu after it is hidden, so its activity can be checked here.
  EXPECT_FALSE(screens.GetScreen<MenuScreen>()->IsActive());
  EXPECT_TRUE(screens.GetScreen<GameScreen>()->IsActive());
}

TEST_F(MatchScreensTest, AWinShowsKillsAndRewardAndNextPaysItOnceThenReturnsToTheMenu) {
  UseLevelWithEnemies();
  StartMatch();
  ASSERT_EQ(KillEnemies(2), 2);
  // Read before the level completes, so the later differences measure what the win screen pays.
  const int balance = MainMoneyHandler::Instance().Balance();
  Level().CompleteLevel();
  ASSERT_TRUE(RunUntil([&] { return screens.GetCurrentScreen<ResultWinScreen>() != nullptr; }));
  ui.Settle();
  ResultWinScreen& win = *screens.GetCurrentScreen<ResultWinScreen>();
  EXPECT_EQ(TextAt("ResultWinScreen/SafeArea/Card/KillsRow/KillsCount"), "x2");
  // Taken from the screen instead of being written out, so the test holds for whatever a kill is
  // worth. It must be above zero, or the wait for a changed balance below could never end well.
  const int reward = win.KillsCurrencyReward();
  EXPECT_GT(reward, 0);
  EXPECT_EQ(TextAt("ResultWinScreen/SafeArea/Card/RewardRow/Reward"), "+" + std::to_string(reward));
  EXPECT_TRUE(screens.GetUniversalScreen<UniversalScreen>()->IsActive()) << "the coins fly to the bar";

  ui.Tap("ResultWinScreen/SafeArea/NextButton");
  EXPECT_EQ(MainMoneyHandler::Instance().Balance(), balance) << "not before the first coin lands";
  // The wait stops at the first frame in which the balance differs. The exact comparison after it
  // therefore also fails if only a part of the reward is paid with the first coin.
  ASSERT_TRUE(RunUntil([&] { return MainMoneyHandler::Instance().Balance() != balance; }, 2.0))
      << "paid when the first coin lands";
  EXPECT_EQ(MainMoneyHandler::Instance().Balance(), balance + reward);
  EXPECT_FALSE(Visible("ResultWinScreen/SafeArea/NextButton")) << "blocked while the coins land";
  // A second press while the button is blocked must neither pay again nor leave the match early.
  ui.Tap("ResultWinScreen/SafeArea/NextButton");
  EXPECT_EQ(MainMoneyHandler::Instance().Balance(), balance + reward);
  EXPECT_EQ(State(), GameState::Game);

  ASSERT_TRUE(RunUntil([&] { return State() == GameState::Menu; }, 3.0));
  ui.Settle();
  EXPECT_NE(screens.GetCurrentScreen<MenuScreen>(), nullptr);
  EXPECT_EQ(TextAt("UniversalScreen/SafeArea/CoinsBar/Count"), std::to_string(balance + reward));
  EXPECT_TRUE(Visible("MenuScreen/Background/SafeArea/StartButton")) << "the blocker is down again";
}

TEST_F(MatchScreensTest, TheVideoOfferPaysFiveTimesOnlyWhenTheVideoIsEarned) {
  // The video is loaded before the win screen appears, so the offer has one to show.
  ReadyVideo();
  UseLevelWithEnemies();
  StartMatch();
  ASSERT_EQ(KillEnemies(1), 1);
  const int balance = MainMoneyHandler::Instance().Balance();
  Level().CompleteLevel();
  ASSERT_TRUE(RunUntil([&] { return screens.GetCurrentScreen<ResultWinScreen>() != nullptr; }));
  ui.Settle();
  const int reward = screens.GetCurrentScreen<ResultWinScreen>()->KillsCurrencyReward();

  ui.Tap("ResultWinScreen/SafeArea/SpecialRewardButton");
  // Hidden without a RewardReceived before it: the video was shown but not earned, so nothing is
  // paid.
  Deliver(engine::AdNotificationKind::Hidden);  // closed early
  EXPECT_EQ(MainMoneyHandler::Instance().Balance(), balance);
  EXPECT_TRUE(Visible("ResultWinScreen/SafeArea/SpecialRewardButton")) << "the screen stays as it was";

  // A new video is announced before the second try.
  Deliver(engine::AdNotificationKind::Loaded);
  ui.Tap("ResultWinScreen/SafeArea/SpecialRewardButton");
  // The reward notice comes before the closing one. It is the only difference from the first try,
  // so the payment depends on it.
  Deliver(engine::AdNotificationKind::RewardReceived);
  Deliver(engine::AdNotificationKind::Hidden);
  ASSERT_TRUE(RunUntil([&] { return MainMoneyHandler::Instance().Balance() != balance; }, 2.0))
      << "paid when the first coin lands";
  EXPECT_EQ(MainMoneyHandler::Instance().Balance(), balance + 5 * reward);
  ASSERT_TRUE(RunUntil([&] { return State() == GameState::Menu; }, 3.0));
  // Checked again in the menu, so that the plain reward is not added on the way out. With a reward
  // of 20 the gain has to stay 100 and not become 120.
  EXPECT_EQ(MainMoneyHandler::Instance().Balance(), balance + 5 * reward);
}

TEST_F(MatchScreensTest, AWinWithoutKillsShowsNothingEarnedAndStillReturns) {
  // UseLevelWithEnemies is left out on purpose of the case: the first level has no enemies, so
  // there are no kills to count.
  StartMatch();
  const int balance = MainMoneyHandler::Instance().Balance();
  Level().CompleteLevel();
  ASSERT_TRUE(RunUntil([&] { return screens.GetCurrentScreen<ResultWinScreen>() != nullptr; }));
  EXPECT_EQ(TextAt("ResultWinScreen/SafeArea/Card/KillsRow/KillsCount"), "x0");
  EXPECT_EQ(TextAt("ResultWinScreen/SafeArea/Card/RewardRow/Reward"), "+0");
  ui.Settle();
  ui.Tap("ResultWinScreen/SafeArea/NextButton");
  // Waits for the state and not for the balance, because with a reward of zero the balance never
  // changes.
  ASSERT_TRUE(RunUntil([&] { return State() == GameState::Menu; }, 3.0));
  EXPECT_EQ(MainMoneyHandler::Instance().Balance(), balance);
}

TEST_F(MatchScreensTest, ALossLeadsBackToTheMenuThroughItsButton) {
  StartMatch();
  Level().FinishLevel(false);
  ASSERT_TRUE(RunUntil([&] { return screens.GetCurrentScreen<ResultLoseScreen>() != nullptr; }));
  ui.Settle();
  ui.Tap("ResultLoseScreen/SafeArea/ContinueButton");
  // No waiting here: a loss has no coins to play, so the state changes within the tap itself.
  EXPECT_EQ(State(), GameState::Menu);
  ui.Settle();
  EXPECT_NE(screens.GetCurrentScreen<MenuScreen>(), nullptr);
  ASSERT_EQ(screens.ShowedPopups().size(), 1u);
}

TEST_F(MatchScreensTest, AMatchWhoseNextScreenFailsToLoadGoesBackToTheMenu) {
  StartMatch();
  testing_support::ScopedLogCapture log;
  // A name without a link returns null and leaves the match running, unlike the linked asset
  // below, which ends it.
  EXPECT_EQ(screens.ShowScreen("NoSuchScreen", nullptr), nullptr) << "not linked at all";
  ui.world.Step(2);
  EXPECT_EQ(State(), GameState::Game);

  // Linked, but what the link holds is no screen template.
  const std::vector<AssetLink> links{AssetLink(kScreenRestGuid)};
  // Replaces the whole list of links, so from here on this clip is the only thing the manager can
  // look up there.
  testing_support::SetField(screens, "screensAssets", links);
  EXPECT_EQ(screens.ShowScreen("ScreenRest", nullptr), nullptr);
  EXPECT_EQ(log.Lines().back().text.rfind("ScreensManager: back to the menu", 0), 0u) << log.Lines().back().text;
  EXPECT_EQ(State(), GameState::Game) << "not from inside the caller's step";
  // The return to the menu is put off to a later step, so the code that called ShowScreen can
  // finish in the state it started in.
  ui.world.Step(2);
  EXPECT_EQ(State(), GameState::Menu);
  ui.Settle();
  // The menu comes back although the replaced list no longer links it, as its screen was already
  // made at boot.
  EXPECT_NE(screens.GetCurrentScreen<MenuScreen>(), nullptr);
}

}  // namespace
