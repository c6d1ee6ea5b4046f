#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/game_state_manager.h"
#include "core/seams/seam.h"
#include "support/log_capture.h"
#include "ui_world.h"
#include "ui/screens/game_screen.h"
#include "ui/screens/menu_screen.h"
#include "ui/screens/result_lose_screen.h"
#include "ui/screens/result_win_screen.h"
#include "ui/screens/revive_screen.h"
#include "ui/ui_blocker.h"

namespace {

class ScreensManagerTest : public ::testing::Test {
 protected:
  // Sibling position under the screens root; later is drawn in front.
  static int Order(const ScreenBase& screen) { return screen.GetTransform().SiblingIndex(); }

  ui_testing::UiWorld ui;
  ScreensManager& screens = ui.screens;
};

TEST_F(ScreensManagerTest, IsTheGameCoresScreensServiceAndMakesTheBlockerAtStartUp) {
  EXPECT_EQ(Seam<IScreensService>(), &screens);
  const std::vector<ScreenBase*> made = screens.ExistedScreens();
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0]->ScreenName(), "UiBlocker");
  EXPECT_FALSE(made[0]->IsActive());
  EXPECT_EQ(screens.CurrentScreen(), nullptr);
}

TEST_F(ScreensManagerTest, EveryAuthoredScreenIsMadeOnceAndNamedByItsClass) {
  auto expectScreen = [&](ScreenBase* screen, const std::string& name) {
    ASSERT_NE(screen, nullptr) << name;
    EXPECT_EQ(screen->GetSceneObject().Name(), name);
    EXPECT_FALSE(screen->IsActive()) << name << " starts hidden";
  };
  expectScreen(screens.GetScreen<MenuScreen>(), "MenuScreen");
  expectScreen(screens.GetScreen<GameScreen>(), "GameScreen");
  expectScreen(screens.GetScreen<ReviveScreen>(), "ReviveScreen");
  expectScreen(screens.GetScreen<ResultWinScreen>(), "ResultWinScreen");
  expectScreen(screens.GetScreen<ResultLoseScreen>(), "ResultLoseScreen");
  EXPECT_EQ(screens.GetScreen<MenuScreen>(), screens.GetScreen<MenuScreen>());
  EXPECT_EQ(screens.ExistedScreens().size(), 6u);
}

TEST_F(ScreensManagerTest, ShowingAScreenReplacesTheCurrentOne) {
  MenuScreen* menu = screens.ShowScreen<MenuScreen>();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(screens.GetCurrentScreen<MenuScreen>(), menu);
  EXPECT_TRUE(menu->IsActive());

  GameScreen* game = screens.ShowScreen<GameScreen>();
  ASSERT_NE(game, nullptr);
  EXPECT_FALSE(menu->IsActive());
  EXPECT_TRUE(game->IsActive());
  EXPECT_EQ(screens.GetCurrentScreen<GameScreen>(), game);
  EXPECT_EQ(screens.GetCurrentScreen<MenuScreen>(), nullptr) << "the current screen is of another class";

  screens.HideScreen<GameScreen>();
  EXPECT_FALSE(game->IsActive());
  EXPECT_EQ(screens.CurrentScreen(), nullptr);
}

TEST_F(ScreensManagerTest, ShowingTheCurrentScreenAgainReinitialisesItWithTheNewInfo) {
  ScreenBaseShowInfo first;
  first.ShouldShowWithAnimation = false;
  GameScreen* game = screens.ShowScreen<GameScreen>(&first);
  ASSERT_NE(game->ShowData(), nullptr);
  EXPECT_FALSE(game->ShowData()->ShouldShowWithAnimation);
  int hides = 0;
  game->OnHide.Add([&] { ++hides; });

  screens.ShowScreen<GameScreen>();
  EXPECT_EQ(hides, 1);
  EXPECT_TRUE(game->IsActive());
  ASSERT_NE(game->ShowData(), nullptr);
  EXPECT_TRUE(game->ShowData()->ShouldShowWithAnimation) << "a missing info becomes the default one";
}

TEST_F(ScreensManagerTest, ScreenEventsFireOncePerSubscription) {
  GameScreen* game = screens.GetScreen<GameScreen>();
  std::vector<std::string> heard;
  game->OnShown.Add([&] { heard.push_back("shown"); });
  game->OnStartHide.Add([&] { heard.push_back("start hide"); });
  game->OnHide.Add([&] { heard.push_back("hide"); });

  screens.ShowScreen<GameScreen>();
  screens.HideScreen<GameScreen>();
  screens.ShowScreen<GameScreen>();
  screens.HideScreen<GameScreen>();
  // A hide that completes at once tells OnHide before OnStartHide.
  EXPECT_EQ(heard, (std::vector<std::string>{"shown", "hide", "start hide"}));
}

TEST_F(ScreensManagerTest, LeavingTheMenuForTheGameWaitsForItsFade) {
  screens.ShowScreen<MenuScreen>();
  GameStateManager::Instance().SetGameState(GameState::Game);

  MenuScreen* menu = screens.GetScreen<MenuScreen>();
  GameScreen* game = screens.ShowScreen<GameScreen>();
  ASSERT_NE(game, nullptr) << "returned at once";
  EXPECT_TRUE(menu->IsActive()) << "still fading";
  EXPECT_FALSE(game->IsActive());
  EXPECT_EQ(screens.CurrentScreen(), menu);

  ui.world.StepRealSeconds(1.0);
  EXPECT_FALSE(menu->IsActive());
  EXPECT_TRUE(game->IsActive());
  EXPECT_EQ(screens.CurrentScreen(), game);
}

TEST_F(ScreensManagerTest, OutsideTheGameTheMenuHidesAtOnce) {
  MenuScreen* menu = screens.ShowScreen<MenuScreen>();
  screens.ShowScreen<ResultLoseScreen>();
  EXPECT_FALSE(menu->IsActive());
  EXPECT_NE(screens.GetCurrentScreen<ResultLoseScreen>(), nullptr);
}

TEST_F(ScreensManagerTest, AMissingScreenIsLoggedAndNothingChanges) {
  GameScreen* game = screens.ShowScreen<GameScreen>();
  const size_t made = screens.ExistedScreens().size();
  testing_support::ScopedLogCapture log;

  static_cast<IScreensService&>(screens).ShowScreen("ShopScreen");
  static_cast<IScreensService&>(screens).ShowPopup("MenuPanelPopup");
  static_cast<IScreensService&>(screens).HidePopup("MenuPanelPopup");

  ASSERT_EQ(log.Errors(), 3);
  EXPECT_EQ(log.Lines()[0].text, "Can't find screen ShopScreen");
  EXPECT_EQ(log.Lines()[1].text, "Can't find screen MenuPanelPopup");
  EXPECT_EQ(screens.CurrentScreen(), game);
  EXPECT_TRUE(game->IsActive());
  EXPECT_EQ(screens.ExistedScreens().size(), made);
}

TEST_F(ScreensManagerTest, TheBlockerGoesInFrontOnceAndAnyHideLowersIt) {
  ResultWinScreen* win = screens.ShowScreen<ResultWinScreen>();
  screens.BlockUi();
  screens.BlockUi();
  const std::vector<PopupBase*> popups = screens.ShowedPopups();
  ASSERT_EQ(popups.size(), 1u);
  PopupBase* blocker = popups[0];
  EXPECT_NE(dynamic_cast<UiBlocker*>(blocker), nullptr);
  EXPECT_TRUE(blocker->IsActive());
  EXPECT_GT(Order(*blocker), Order(*win));

  // It takes every touch: the win screen's button is not reachable.
  engine::SceneObject* continueButton = ui.Find("ResultWinScreen/SafeArea/ContinueButton");
  ASSERT_NE(continueButton, nullptr);
  EXPECT_FALSE(ui.world.GetUi().IsInteractable(*continueButton));

  screens.ShowScreen<GameScreen>();
  EXPECT_FALSE(blocker->IsActive());
  EXPECT_TRUE(screens.ShowedPopups().empty());
  screens.UnBlockUi();  // not up: ignored
  EXPECT_TRUE(screens.ShowedPopups().empty());
}

TEST_F(ScreensManagerTest, HidingAPopupThatIsNotShownOrAScreenAsAPopupDoesNothing) {
  testing_support::ScopedLogCapture log;
  screens.HidePopup<UiBlocker>();
  EXPECT_TRUE(screens.ShowedPopups().empty());
  EXPECT_EQ(log.Errors(), 0);

  EXPECT_EQ(screens.ShowPopup("GameScreen", nullptr), nullptr);
  EXPECT_EQ(log.Errors(), 1);
  EXPECT_FALSE(screens.GetScreen<GameScreen>()->IsActive());
}

TEST_F(ScreensManagerTest, BackgroundCreationMakesTheRestAboutASecondApart) {
  screens.GetScreen<GameScreen>();  // asked for before the pass: the pass skips it
  screens.LoadAllScreensAsync();
  const size_t before = screens.ExistedScreens().size();
  ui.world.StepRealSeconds(0.7);
  EXPECT_EQ(screens.ExistedScreens().size(), before + 1) << "the menu";
  ui.world.StepRealSeconds(5.0);
  EXPECT_EQ(screens.ExistedScreens().size(), 6u);
  std::vector<std::string> names;
  for (ScreenBase* screen : screens.ExistedScreens()) names.push_back(screen->ScreenName());
  EXPECT_EQ(names, (std::vector<std::string>{"UiBlocker", "GameScreen", "MenuScreen", "ReviveScreen",
                                             "ResultWinScreen", "ResultLoseScreen"}));
}

}  // namespace
