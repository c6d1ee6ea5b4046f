// The universal overlay (the coins bar) that goes with the listed screens, and
// the drawing order of screens, overlay and popups.
#include <string>

#include <gtest/gtest.h>

#include "engine/ui/text.h"
#include "meta/currencies/main_money_handler.h"
#include "support/log_capture.h"
#include "ui/screens/game_screen.h"
#include "ui/screens/menu_panel_popup.h"
#include "ui/screens/menu_screen.h"
#include "ui/screens/revive_screen.h"
#include "ui/screens/universal_screen.h"
#include "ui_world.h"

namespace {

using Olvaren::ResourcesFramework::Demo::MainMoneyHandler;

// Works on the screens manager without booting the game, so each test shows the screens it needs
// itself.
class OverlayTest : public ::testing::Test {
 protected:
  // A higher sibling index is drawn later and so in front. The numbers can be compared only
  // between objects under the same parent.
  static int Order(const ScreenBase& screen) { return screen.GetTransform().SiblingIndex(); }
  UniversalScreen& Universal() { return *screens.GetUniversalScreen<UniversalScreen>(); }
  std::string CoinsText() {
    return ui.Find("UniversalScreen/SafeArea/CoinsBar/Count")->GetComponent<engine::Text>()->GetText();
  }

  ui_testing::UiWorld ui;
  ScreensManager& screens = ui.screens;
};

TEST_F(OverlayTest, GoesWithTheListedScreensAndLeavesAtOnceWithThem) {
  MenuScreen* menu = screens.ShowScreen<MenuScreen>();
  EXPECT_TRUE(Universal().IsActive());
  EXPECT_GT(Order(Universal()), Order(*menu)) << "drawn in front of its screen";

  screens.ShowScreen<ReviveScreen>();  // not listed
  EXPECT_FALSE(Universal().IsActive()) << "hidden at once, while the menu still plays its hide";
  EXPECT_TRUE(menu->IsActive());
  ui.Settle();
  // Asked again once the animations are over: the end of the menu's hide must not bring the
  // overlay back.
  EXPECT_FALSE(Universal().IsActive());

  GameScreen* game = screens.ShowScreen<GameScreen>();
  ui.Settle();
  EXPECT_TRUE(Universal().IsActive());
  EXPECT_GT(Order(Universal()), Order(*game));
}

TEST_F(OverlayTest, APopupOverAListedScreenIsDrawnInFrontOfTheOverlay) {
  // The panel is made first and would stay behind everything made later. The order wanted from
  // back to front is menu, overlay, panel.
  MenuPanelPopup* panel = screens.ShowPopup<MenuPanelPopup>();
  ASSERT_NE(panel, nullptr);
  screens.ShowScreen<MenuScreen>();  // made after the panel, so first behind... until re-ordered
  EXPECT_GT(Order(*panel), Order(Universal()));
  EXPECT_GT(Order(Universal()), Order(*screens.GetScreen<MenuScreen>()));
}

TEST_F(OverlayTest, TheCoinsCounterShowsTheBalanceAndCountsUpToEachNewOne) {
  MainMoneyHandler& coins = MainMoneyHandler::Instance();
  const int start = coins.Balance();
  screens.ShowScreen<MenuScreen>();
  EXPECT_EQ(CoinsText(), std::to_string(start)) << "at once on show";

  coins.AddResource(100);
  EXPECT_EQ(CoinsText(), std::to_string(start)) << "counting starts from the shown number";
  // The counter runs for more than 0.25 s and is done by 0.65 s in total. The strict bounds fail
  // for a number that jumps straight to the new balance as well as for one that has not moved.
  ui.world.StepRealSeconds(0.25);
  const int halfway = std::stoi(CoinsText());
  EXPECT_GT(halfway, start);
  EXPECT_LT(halfway, start + 100);
  ui.world.StepRealSeconds(0.4);
  EXPECT_EQ(CoinsText(), std::to_string(start + 100));
  EXPECT_EQ(Universal().ShownCount("Main"), start + 100);

  // Hidden, it no longer follows the balance; shown again, it starts from it.
  screens.HideScreen<MenuScreen>();
  // Added while the overlay is hidden, so the text stays at start + 100 even after a settle. The
  // next show writes start + 105 at once, without counting up the missing 5.
  coins.AddResource(5);
  ui.Settle();
  EXPECT_EQ(CoinsText(), std::to_string(start + 100));
  screens.ShowScreen<MenuScreen>();
  EXPECT_EQ(CoinsText(), std::to_string(start + 105));
}

TEST_F(OverlayTest, AnUnknownCurrencyIsNeitherWrittenNorBouncedButItsCallbacksStillCome) {
  screens.ShowScreen<MenuScreen>();
  int collided = 0;
  int finished = 0;
  // There is no counter for this currency, so the 7 is dropped and the shown count reads 0.
  Universal().RefreshCurrencyCount("Premium", 7, false);
  EXPECT_EQ(Universal().ShownCount("Premium"), 0);
  // Opened after the refresh, so the single error counted belongs to the animation call.
  testing_support::ScopedLogCapture log;
  // The collision callback comes within the call itself and the finish callback by the end of the
  // following second, each exactly once. Code that waits for them to pay or to move on would
  // otherwise hang.
  Universal().PlayCurrencyAnimation("Premium", {}, [&] { ++finished; }, [&] { ++collided; });
  EXPECT_EQ(log.Errors(), 1);
  EXPECT_EQ(collided, 1);
  ui.world.StepRealSeconds(1.0);
  EXPECT_EQ(finished, 1);
}

}  // namespace
