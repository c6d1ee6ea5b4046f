/*
 * Drives the screens manager on a running interface world and checks which screen is current,
 * which are active and which popups are up. A change of screen takes time: the old screen stays
 * current and active until its hide animation or the menu's fade ends, and only then does the
 * requested one show. Tests therefore look once right after a call, for what happens at once, and
 * again after settling, for the final state. Screens are made on first request and then kept, so
 * later requests return the same object.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/game_state_manager.h"
#include "core/seams/seam.h"
#include "support/log_capture.h"
#include "ui_world.h"
#include "engine/animation/animator.h"
#include "engine/ui/canvas_group.h"
#include "ui/screens/character_slicing_tutorial_screen.h"
#include "ui/screens/flight_slicer_move_tutorial_screen.h"
#include "ui/screens/game_screen.h"
#include "ui/screens/menu_panel_popup.h"
#include "ui/screens/menu_screen.h"
#include "ui/screens/result_lose_screen.h"
#include "ui/screens/result_win_screen.h"
#include "ui/screens/revive_screen.h"
#include "ui/screens/stages/character_slicing_screen.h"
#include "ui/screens/stages/vantrel_screen.h"
#include "ui/screens/universal_screen.h"
#include "ui/ui_blocker.h"

namespace {

class ScreensManagerTest : public ::testing::Test {
 protected:
  // Sibling position under the screens root; later is drawn in front.
  static int Order(const ScreenBase& screen) { return screen.GetTransform().SiblingIndex(); }

  ui_testing::UiWorld ui;
  ScreensManager& screens = ui.screens;
};

TEST_F(ScreensManagerTest, IsTheGameCoresScreensServiceAndMakesTheOverlayAndTheBlockerAtStartUp) {
  // The game core reaches screens only through this interface, so the manager has to have
  // registered itself by start-up.
  EXPECT_EQ(Seam<IScreensService>(), &screens);
  const std::vector<ScreenBase*> made = screens.ExistedScreens();
  // Asserted before indexing; anything else created this early would also shift the counts and the
  // creation order checked by later tests.
  ASSERT_EQ(made.size(), 2u);
  EXPECT_EQ(made[0]->ScreenName(), "UniversalScreen");
  EXPECT_EQ(screens.GetUniversalScreen<UniversalScreen>(), made[0]);
  EXPECT_EQ(made[1]->ScreenName(), "UiBlocker");
  for (ScreenBase* screen : made) EXPECT_FALSE(screen->IsActive()) << screen->ScreenName();
  EXPECT_EQ(screens.CurrentScreen(), nullptr);
}

TEST_F(ScreensManagerTest, EveryAuthoredScreenIsMadeOnceAndNamedByItsClass) {
  // An assertion that ends its function needs one returning void, so this lambda returns nothing
  // and a failure inside it skips only the rest of that one screen's checks.
  auto expectScreen = [&](ScreenBase* screen, const std::string& name) {
    ASSERT_NE(screen, nullptr) << name;
    EXPECT_EQ(screen->GetSceneObject().Name(), name);
    EXPECT_FALSE(screen->IsActive()) << name << " starts hidden";
  };
  // Opened before the first request, because a template is loaded when its screen is first asked
  // for and its messages would otherwise be missed.
  testing_support::ScopedLogCapture log;
  expectScreen(screens.GetScreen<MenuScreen>(), "MenuScreen");
  expectScreen(screens.GetScreen<MenuPanelPopup>(), "MenuPanelPopup");
  expectScreen(screens.GetScreen<GameScreen>(), "GameScreen");
  expectScreen(screens.GetScreen<ReviveScreen>(), "ReviveScreen");
  expectScreen(screens.GetScreen<ResultWinScreen>(), "ResultWinScreen");
  expectScreen(screens.GetScreen<ResultLoseScreen>(), "ResultLoseScreen");
  expectScreen(screens.GetScreen<CharacterSlicingTutorialScreen>(), "CharacterSlicingTutorialScreen");
  expectScreen(screens.GetScreen<FlightSlicerMoveTutorialScreen>(), "FlightSlicerMoveTutorialScreen");
  expectScreen(screens.GetScreen<VantrelScreen>(), "VantrelScreen");
  expectScreen(screens.GetScreen<CharacterSlicingScreen>(), "CharacterSlicingScreen");
  EXPECT_EQ(screens.GetScreen<MenuScreen>(), screens.GetScreen<MenuScreen>());
  // Two from start-up and the ten asked for here; the repeated request for the menu adds none.
  EXPECT_EQ(screens.ExistedScreens().size(), 12u);
  EXPECT_EQ(log.Lines().size(), 0u) << "every template loads cleanly";
}

TEST_F(ScreensManagerTest, ANewScreenShowsOnlyOnceTheOldOneHasPlayedItsHide) {
  MenuScreen* menu = screens.ShowScreen<MenuScreen>();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(screens.GetCurrentScreen<MenuScreen>(), menu);
  EXPECT_TRUE(menu->IsActive());
  ui.Settle();

  // The pointer comes back at once, but it is the waiting screen: callers must not take a non-null
  // result to mean that the screen is visible or current.
  GameScreen* game = screens.ShowScreen<GameScreen>();
  ASSERT_NE(game, nullptr) << "returned at once";
  EXPECT_TRUE(menu->IsActive()) << "playing its hide";
  EXPECT_FALSE(game->IsActive());
  EXPECT_EQ(screens.GetCurrentScreen<MenuScreen>(), menu);
  ui.world.Step(3);
  EXPECT_TRUE(menu->IsActive());
  EXPECT_EQ(screens.CurrentScreen(), menu);

  ui.Settle();
  EXPECT_FALSE(menu->IsActive());
  EXPECT_TRUE(game->IsActive());
  EXPECT_EQ(screens.GetCurrentScreen<GameScreen>(), game);
  EXPECT_EQ(screens.GetCurrentScreen<MenuScreen>(), nullptr) << "the current screen is of another class";

  screens.HideScreen<GameScreen>();
  // With no successor waiting, the current screen is cleared right away although the object is
  // still active. Current and active are thus separate states, and code should test the one it
  // means.
  EXPECT_EQ(screens.CurrentScreen(), nullptr) << "at once, without waiting for the hide";
  EXPECT_TRUE(game->IsActive());
  ui.Settle();
  EXPECT_FALSE(game->IsActive());
}

TEST_F(ScreensManagerTest, AHidingScreenTakesNoTouchesAndItsHideCanBeCutShort) {
  ResultLoseScreen* lose = screens.ShowScreen<ResultLoseScreen>();
  ui.Settle();
  engine::SceneObject* next = ui.Find("ResultLoseScreen/SafeArea/ContinueButton");
  ASSERT_NE(next, nullptr);
  // Makes sure that the button can be pressed at first, so its refusal during the hide is caused
  // by the hide.
  EXPECT_TRUE(ui.world.GetUi().IsInteractable(*next));

  screens.HideScreen<ResultLoseScreen>();
  // A single frame, so the hide animation is still under way when the touches are checked.
  ui.world.Step();
  EXPECT_TRUE(lose->IsActive());
  EXPECT_FALSE(ui.world.GetUi().IsInteractable(*next));

  // The second hide targets a screen that is already hiding; it finishes that hide within the call
  // instead of being ignored.
  const ScreenBaseHideInfo now{.IsCreationHide = false, .ShouldHideWithAnimation = false};
  screens.HideScreen<ResultLoseScreen>(&now);
  EXPECT_FALSE(lose->IsActive()) << "a hide without animation ends the one under way";
  ui.Settle();
  EXPECT_FALSE(lose->IsActive());
}

TEST_F(ScreensManagerTest, AScreenAskedForWhilePlayingItsHideShowsAgainAtOnce) {
  GameScreen* game = screens.ShowScreen<GameScreen>();
  ui.Settle();
  screens.HideScreen<GameScreen>();
  int hides = 0;
  // Subscribed after the hide began, so the count tells when that hide ends, not when it starts.
  game->OnHide.Add([&] { ++hides; });
  screens.ShowScreen<GameScreen>();
  // Checked before any frame passes: the show closes the pending hide inside the call, so
  // listeners hear the end of the old showing before the new one starts.
  EXPECT_EQ(hides, 1) << "the hide under way is ended first";
  ui.Settle();
  EXPECT_TRUE(game->IsActive());
  EXPECT_EQ(screens.CurrentScreen(), game);
}

TEST_F(ScreensManagerTest, AScreenWhoseAnimatorsCannotPlayHidesAtOnce) {
  GameScreen* game = screens.ShowScreen<GameScreen>();
  ui.Settle();
  // A hide normally ends with its animation. With the animator disabled there is none to wait for,
  // so the hide must finish inside the call or the screen would stay up.
  game->GetSceneObject().GetComponent<engine::Animator>()->SetEnabled(false);
  screens.HideScreen<GameScreen>();
  EXPECT_FALSE(game->IsActive());
}

TEST_F(ScreensManagerTest, AShowWithoutAnimationAfterAnAnimatedHideIsFullyVisible) {
  GameScreen* game = screens.ShowScreen<GameScreen>();
  ui.Settle();
  screens.HideScreen<GameScreen>();
  ui.Settle();
  // No show animation runs here to bring the alpha back up after the animated hide, so the show
  // itself has to leave the canvas group at 1.
  ScreenBaseShowInfo instant;
  instant.ShouldShowWithAnimation = false;
  screens.ShowScreen<GameScreen>(&instant);
  ui.world.Step();
  EXPECT_TRUE(game->IsActive());
  EXPECT_FLOAT_EQ(game->GetSceneObject().GetComponent<engine::CanvasGroup>()->Alpha(), 1.0f);
}

TEST_F(ScreensManagerTest, ShowingTheCurrentScreenAgainReinitialisesItWithTheNewInfo) {
  ScreenBaseShowInfo first;
  // Differs from the default, so the info kept by the screen can be told apart from the one that
  // replaces it below.
  first.ShouldShowWithAnimation = false;
  GameScreen* game = screens.ShowScreen<GameScreen>(&first);
  ASSERT_NE(game->ShowData(), nullptr);
  EXPECT_FALSE(game->ShowData()->ShouldShowWithAnimation);
  int hides = 0;
  game->OnHide.Add([&] { ++hides; });

  screens.ShowScreen<GameScreen>();
  ui.Settle();
  // Showing the current screen again passes through a hide, so its listeners are told once even
  // though the same screen stays.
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

  // Each handler is added once, yet the screen goes through two rounds. Only the first is heard,
  // since a subscription is spent when its event fires; a listener that wants the next round must
  // add itself again.
  screens.ShowScreen<GameScreen>();
  screens.HideScreen<GameScreen>();
  ui.Settle();
  screens.ShowScreen<GameScreen>();
  screens.HideScreen<GameScreen>();
  ui.Settle();
  EXPECT_EQ(heard, (std::vector<std::string>{"shown", "start hide", "hide"}));

  // A hide that completes at once tells OnHide before OnStartHide.
  heard.clear();
  // Added anew because the earlier ones are used up. OnShown gets no new handler, so the list has
  // no "shown" this time.
  game->OnStartHide.Add([&] { heard.push_back("start hide"); });
  game->OnHide.Add([&] { heard.push_back("hide"); });
  screens.ShowScreen<GameScreen>();
  const ScreenBaseHideInfo now{.IsCreationHide = false, .ShouldHideWithAnimation = false};
  screens.HideScreen<GameScreen>(&now);
  // The hide finishes inside the call, so its end is told before the start event. Listeners that
  // rely on the start coming first must not assume so for an instant hide.
  EXPECT_EQ(heard, (std::vector<std::string>{"hide", "start hide"}));
}

TEST_F(ScreensManagerTest, LeavingTheMenuForTheGameWaitsForItsFade) {
  screens.ShowScreen<MenuScreen>();
  // Entering the game state while the menu is up is what makes its hide wait for the fade.
  GameStateManager::Instance().SetGameState(GameState::Game);

  MenuScreen* menu = screens.GetScreen<MenuScreen>();
  GameScreen* game = screens.ShowScreen<GameScreen>();
  ASSERT_NE(game, nullptr) << "returned at once";
  EXPECT_TRUE(menu->IsActive()) << "still fading";
  EXPECT_FALSE(game->IsActive());
  EXPECT_EQ(screens.CurrentScreen(), menu);

  // Real seconds, long enough for the fade to end and the game screen to take its place.
  ui.world.StepRealSeconds(1.0);
  EXPECT_FALSE(menu->IsActive());
  EXPECT_TRUE(game->IsActive());
  EXPECT_EQ(screens.CurrentScreen(), game);
}

TEST_F(ScreensManagerTest, AHideWithoutAnimationWaitsForTheMenuFadeOnlyInTheGame) {
  const ScreenBaseHideInfo now{.IsCreationHide = false, .ShouldHideWithAnimation = false};
  MenuScreen* menu = screens.ShowScreen<MenuScreen>();
  // Outside the game state the request is taken literally and the menu is gone when the call
  // returns.
  screens.HideScreen<MenuScreen>(&now);
  EXPECT_FALSE(menu->IsActive());

  screens.ShowScreen<MenuScreen>();
  GameStateManager::Instance().SetGameState(GameState::Game);
  // The same hide info as before; only the game state differs, and it overrides the wish for no
  // animation.
  screens.HideScreen<MenuScreen>(&now);
  EXPECT_TRUE(menu->IsActive()) << "its fade ends the hide";
  ui.world.StepRealSeconds(0.5);
  EXPECT_FALSE(menu->IsActive());
}

TEST_F(ScreensManagerTest, AMissingScreenIsLoggedAndNothingChanges) {
  GameScreen* game = screens.ShowScreen<GameScreen>();
  // Taken after the game screen exists, so the comparison at the end shows that failed lookups
  // leave no half-made screen in the list.
  const size_t made = screens.ExistedScreens().size();
  testing_support::ScopedLogCapture log;

  // Called through the interface, as the game core does, naming screens by text; an unknown name
  // can only be found out at run time.
  static_cast<IScreensService&>(screens).ShowScreen("NoSuchScreen");
  static_cast<IScreensService&>(screens).ShowPopup("RatePopup");
  static_cast<IScreensService&>(screens).HidePopup("RatePopup");

  // One error for each of the three calls, the popup hide included. The assertion comes before the
  // lines are indexed.
  ASSERT_EQ(log.Errors(), 3);
  EXPECT_EQ(log.Lines()[0].text, "Can't find screen NoSuchScreen");
  EXPECT_EQ(log.Lines()[1].text, "Can't find screen RatePopup");
  EXPECT_EQ(screens.CurrentScreen(), game);
  EXPECT_TRUE(game->IsActive());
  EXPECT_EQ(screens.ExistedScreens().size(), made);
}

TEST_F(ScreensManagerTest, TheBlockerGoesInFrontOnceAndAnyHideLowersIt) {
  ResultWinScreen* win = screens.ShowScreen<ResultWinScreen>();
  screens.BlockUi();
  // The second request must not stack another blocker, because a single hide is expected to free
  // the interface.
  screens.BlockUi();
  const std::vector<PopupBase*> popups = screens.ShowedPopups();
  ASSERT_EQ(popups.size(), 1u);
  PopupBase* blocker = popups[0];
  EXPECT_NE(dynamic_cast<UiBlocker*>(blocker), nullptr);
  EXPECT_TRUE(blocker->IsActive());
  // A later sibling is drawn in front, so the greater index puts the blocker over the win screen.
  EXPECT_GT(Order(*blocker), Order(*win));

  // It takes every touch: the win screen's button is not reachable.
  engine::SceneObject* nextButton = ui.Find("ResultWinScreen/SafeArea/NextButton");
  ASSERT_NE(nextButton, nullptr);
  EXPECT_FALSE(ui.world.GetUi().IsInteractable(*nextButton));

  // The test never lowers the blocker itself: changing the screen hides the win screen, and that
  // takes the blocker down within the same call.
  screens.ShowScreen<GameScreen>();
  EXPECT_FALSE(blocker->IsActive());
  EXPECT_TRUE(screens.ShowedPopups().empty());
  screens.UnBlockUi();  // not up: ignored
  EXPECT_TRUE(screens.ShowedPopups().empty());
}

TEST_F(ScreensManagerTest, HidingAPopupThatIsNotShownOrAScreenAsAPopupDoesNothing) {
  testing_support::ScopedLogCapture log;
  // The blocker exists since start-up but is not up, so this is a quiet no-op, unlike a name that
  // cannot be found, which is logged.
  screens.HidePopup<UiBlocker>();
  EXPECT_TRUE(screens.ShowedPopups().empty());
  EXPECT_EQ(log.Errors(), 0);

  // The screen exists under this name but is not a popup, so the call logs one error, returns null
  // and leaves the screen hidden.
  EXPECT_EQ(screens.ShowPopup("GameScreen", nullptr), nullptr);
  EXPECT_EQ(log.Errors(), 1);
  EXPECT_FALSE(screens.GetScreen<GameScreen>()->IsActive());
}

TEST_F(ScreensManagerTest, BackgroundCreationMakesTheRestAboutASecondApart) {
  screens.GetScreen<GameScreen>();  // asked for before the pass: the pass skips it
  screens.LoadAllScreensAsync();
  // Three at this point: the two from start-up and the game screen asked for above.
  const size_t before = screens.ExistedScreens().size();
  ui.world.StepRealSeconds(0.7);
  EXPECT_EQ(screens.ExistedScreens().size(), before + 1) << "the menu";
  // Eleven screens remain after the menu, and twelve seconds leave room for them at about one a
  // second.
  ui.world.StepRealSeconds(12.0);
  EXPECT_EQ(screens.ExistedScreens().size(), 15u);
  std::vector<std::string> names;
  for (ScreenBase* screen : screens.ExistedScreens()) names.push_back(screen->ScreenName());
  // The list keeps the order of creation: the game screen stands before the menu because it was
  // asked for first, and it appears only once although the pass covers it too.
  EXPECT_EQ(names, (std::vector<std::string>{"UniversalScreen", "UiBlocker", "GameScreen", "MenuScreen", "MenuPanelPopup",
                                             "ReviveScreen", "ResultWinScreen", "ResultLoseScreen",
                                             "CharacterSlicingTutorialScreen", "FlightSlicerMoveTutorialScreen",
                                             "VantrelScreen", "CharacterSlicingScreen", "TargetingFlightSlicerScreen",
                                             "FlightSlicerScreen", "ShopScreen"}));
}

}  // namespace
