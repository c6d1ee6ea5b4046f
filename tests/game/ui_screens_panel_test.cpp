// The menu's bottom panel: which of its buttons is highlighted, as the game
// state moves between the menu and the match.
#include <gtest/gtest.h>

#include "core/game_state_manager.h"
#include "ui/screens/menu_panel_button.h"
#include "ui/screens/menu_panel_popup.h"
#include "ui_world.h"

namespace {

constexpr const char* kHome = "MenuPanelPopup/SafeArea/Bar/HomeButton";

class MenuPanelTest : public ::testing::Test {
 protected:
  // Valid only after the panel has been shown once; before that there is no object to take the
  // button from.
  MenuPanelButton& Home() { return *ui.Find(kHome)->GetComponent<MenuPanelButton>(); }
  GameStateManager& States() { return GameStateManager::Instance(); }

  ui_testing::UiWorld ui;
  ScreensManager& screens = ui.screens;
};

TEST_F(MenuPanelTest, TheButtonOfTheCurrentStateIsHighlightedWhenThePanelShows) {
  // The state is set before the panel exists, so the highlight has to be worked out when the panel
  // shows and not only when the state changes.
  States().SetGameState(GameState::Game);
  MenuPanelPopup* panel = screens.ShowPopup<MenuPanelPopup>();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(Home().SwitchState(), GameState::Menu);
  EXPECT_FALSE(Home().IsSelected());

  screens.HidePopup<MenuPanelPopup>();
  States().SetGameState(GameState::Menu);
  screens.ShowPopup<MenuPanelPopup>();
  EXPECT_TRUE(Home().IsSelected());
}

TEST_F(MenuPanelTest, EnteringTheMenuLeavesOnlyTheMenusButtonHighlighted) {
  States().SetGameState(GameState::Shop);
  screens.ShowPopup<MenuPanelPopup>();
  // Switched off by hand, so the highlight checked below can come only from the change of state.
  Home().SwitchSelectionActivity(false);
  States().SetGameState(GameState::Menu);
  EXPECT_TRUE(Home().IsSelected());
}

TEST_F(MenuPanelTest, APressSelectsTheButtonAndSwitchesToItsState) {
  // Starts from another state than the button's own, so that the press has both a highlight and a
  // state to change.
  States().SetGameState(GameState::Shop);
  screens.ShowPopup<MenuPanelPopup>();
  ui.Settle();
  EXPECT_FALSE(Home().IsSelected());
  int selections = 0;
  // Counts the calls, as one press must report one selection and not a second one through the
  // state change that follows.
  Home().OnSelected.Add([&](MenuPanelButton*) { ++selections; });
  ui.Tap(kHome);
  EXPECT_EQ(selections, 1);
  EXPECT_TRUE(Home().IsSelected());
  EXPECT_EQ(States().GetGameState(), GameState::Menu);
}

TEST_F(MenuPanelTest, ThePanelAskedForWhileItPlaysItsHideComesBackAtOnce) {
  States().SetGameState(GameState::Menu);
  MenuPanelPopup* panel = screens.ShowPopup<MenuPanelPopup>();
  ui.Settle();
  // Hide and show follow each other without a step between them. The settle afterwards is long
  // enough for the hide to finish, so a hide that was not called off would leave the panel
  // inactive, and a doubled entry would show in the popup count.
  screens.HidePopup<MenuPanelPopup>();
  screens.ShowPopup<MenuPanelPopup>();
  ui.Settle();
  EXPECT_TRUE(panel->IsActive());
  EXPECT_EQ(screens.ShowedPopups().size(), 1u);
  EXPECT_TRUE(Home().IsSelected());
}

}  // namespace
