// The game's shop screen: wearing an owned skin by tapping it, coins for a
// rewarded advertisement, the controls' available looks, and leaving the shop
// as often as it is opened without piling up listeners.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/player_character.h"
#include "core/game_settings.h"
#include "levels/level_base.h"
#include "levels/levels_manager.h"
#include "core/game_state_manager.h"
#include "localization/localized_text.h"
#include "shop_fixture.h"
#include "ui/screens/menu_screen.h"

namespace {

using engine::AdNotificationKind;
using shop_testing::kClose;
using shop_testing::kGetMoney;
using shop_testing::kRewarded;
using shop_testing::kUnlockRandom;
using shop_testing::Coins;
using shop_testing::ShopFixture;
using shop_testing::ShopWorld;

// Taken from default settings, so the expected payment follows a change of the default amount.
const int32_t kAdMoney = GameSettings{}.MoneyAmountForAd;

using ShopScreenTest = ShopFixture;

TEST_F(ShopScreenTest, TappingAnOwnedSkinWearsItAndOnlyThatOneShowsSelected) {
  OwnAllBut({"gold"});
  ShopScreen& screen = Open();
  EXPECT_TRUE(Button("classic").IsActive()) << "the worn skin shows selected";
  std::vector<std::string> selections;
  // Added once the shop is open, so only the taps below are recorded.
  screen.Sections().front()->OnSectionButtonSelected.Add([&](const std::string& type) { selections.push_back(type); });

  TapSkin("gold");  // locked: nothing
  TapSkin("classic");  // already worn: nothing
  EXPECT_TRUE(selections.empty());
  EXPECT_EQ(DefaultSkinResourceHandler::Instance().UsedSkin(), "classic");

  TapSkin("ronin");
  // The event carries the section's type, not the skin's id. A single entry also shows that one
  // tap raises it once.
  EXPECT_EQ(selections, std::vector<std::string>{"Default"});
  EXPECT_EQ(DefaultSkinResourceHandler::Instance().UsedSkin(), "ronin");
  EXPECT_EQ(State("ronin"), SkinState::Used);
  EXPECT_EQ(State("classic"), SkinState::Unlocked);
  // Counts over all buttons, because checking "classic" alone would miss a third button left
  // selected.
  int selected = 0;
  for (DefaultSkinShopButton* button : Buttons()) selected += button->IsActive() ? 1 : 0;
  EXPECT_EQ(selected, 1);
  EXPECT_TRUE(Button("ronin").IsActive());

  Close();
  EXPECT_EQ(GameStateManager::Instance().GetGameState(), GameState::Menu);
  EXPECT_EQ(DefaultSkinResourceHandler::Instance().UsedSkin(), "ronin") << "the skin stays worn";
}

TEST_F(ShopScreenTest, ButtonsShowTheirSkinsNameAndNoActionButton) {
  Open();
  // The loop below visits only buttons that were created, so a skin without a button would go
  // unnoticed if the counts were not compared first.
  ASSERT_EQ(Buttons().size(), DefaultSkinResourceHandler::Instance().AvailableSkins().size());
  for (DefaultSkinShopButton* button : Buttons()) {
    engine::Transform& root = button->GetSceneObject().GetTransform();
    engine::Transform* info = root.Find("SelectionRoot/Bottom/InfoPanel/Info");
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->GetSceneObject().ActiveInHierarchy());
    EXPECT_EQ(info->GetSceneObject().GetComponent<LocalizedText>()->LocalizationKey(), Skin(*button).Text());
    // A matching key does not prove that anything is written on the button, so the resulting text
    // is checked as well.
    EXPECT_FALSE(info->GetSceneObject().GetComponent<engine::Text>()->GetText().empty());
  }
}

// The expected payment is compared with the whole balance. This works because each case starts a
// new game with no coins, as the cases that pay 0 confirm.
TEST(ShopAdMoneyTest, OnlyAnEarnedVideoPaysItsCoinsOnce) {
  struct Case {
    const char* name;
    std::vector<AdNotificationKind> answer;
    int32_t paid;
  };
  const std::vector<Case> cases = {
      {"watched", {AdNotificationKind::RewardReceived, AdNotificationKind::Hidden}, kAdMoney},
      {"skipped", {AdNotificationKind::Displayed, AdNotificationKind::Hidden}, 0},
      {"failed", {AdNotificationKind::DisplayFailed}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShopWorld shop;
    shop.Open();
    ASSERT_TRUE(shop.Available(kGetMoney));
    shop.ui.Tap(kGetMoney);
    for (AdNotificationKind kind : c.answer) shop.Deliver(kind, kRewarded);
    shop.ui.Settle();
    EXPECT_EQ(shop.Balance(), c.paid);
    // The button has to come back after every outcome, even though no further Loaded notification
    // was delivered.
    EXPECT_TRUE(shop.Available(kGetMoney));
  }
}

TEST(ShopAdMoneyTest, WithoutANetworkTheCoinsForAVideoShowUnavailable) {
  ShopWorld shop;
  // The world's constructor has already loaded a video, so it is the lost connection that turns
  // the button off. It is cut before opening, so the shop meets it when it first shows.
  shop.ui.world.GetPlatform().device.reachability = engine::NetworkReachability::None;
  shop.Open();
  EXPECT_FALSE(shop.Available(kGetMoney));
  EXPECT_TRUE(shop.Available(kClose));
}

TEST_F(ShopScreenTest, OpeningAndClosingAgainLeavesOneListenerOnEverySectionEventAndButton) {
  // Enough for the price of 500, so that the unlock button can be checked as available on each
  // reopening. Nothing is bought, so the coins last through all rounds.
  Coins::Instance().AddResource(2000);
  Open();
  // The close button's count is taken as a baseline from the first opening, while the section and
  // skin button events below must have exactly one listener.
  const size_t closeListeners = ui.Find(kClose)->GetComponent<engine::Button>()->OnClick.Count();
  Close();
  // With the opening before this loop and the one after it, the shop is opened five times. A
  // listener added each time and never removed would show as 5 instead of 1.
  for (int i = 0; i < 3; ++i) {
    Open();
    EXPECT_TRUE(Available(kUnlockRandom));
    Close();
  }
  ShopScreen& screen = Open();
  ShopSectionBase& section = *screen.Sections().front();
  EXPECT_EQ(section.OnPlayEvent.Count(), 1u);
  EXPECT_EQ(section.OnSectionSelectedEvent.Count(), 1u);
  EXPECT_EQ(section.OnItemFinishUnlock.Count(), 1u);
  EXPECT_EQ(section.OnSectionButtonSelected.Count(), 1u);
  for (DefaultSkinShopButton* button : Buttons()) {
    EXPECT_EQ(button->OnButtonSelected.Count(), 1u);
    EXPECT_EQ(button->OnPlayButtonClicked.Count(), 1u);
  }
  EXPECT_EQ(ui.Find(kClose)->GetComponent<engine::Button>()->OnClick.Count(), closeListeners);
}

TEST_F(ShopScreenTest, TheMenusShopButtonPosesThePlayerInTheShopAndLeavingPutsItBack) {
  PlayerCharacter* player = LevelsManager::Instance().CurrentLevel()->Player();
  ASSERT_NE(player, nullptr);
  // Noted before the shop is entered, because the player's transform itself is moved there.
  const glm::vec3 menuPosition = player->GetSceneObject().GetTransform().Position();
  // Taps the real menu button instead of calling Open(), which would set the state directly and
  // leave the button untested.
  ui.Tap("MenuScreen/Background/SafeArea/ShopButton");
  ui.Settle();
  ASSERT_EQ(GameStateManager::Instance().GetGameState(), GameState::Shop);
  EXPECT_NE(ui.screens.GetCurrentScreen<ShopScreen>(), nullptr);
  engine::SceneObject* point = ui.world.GetWorld().Find("ShopPlayerPoint", true);
  ASSERT_NE(point, nullptr);
  const glm::vec3 shopPosition = player->GetSceneObject().GetTransform().Position();
  // Positions are floats, so they are compared by distance with a small tolerance rather than for
  // equality.
  EXPECT_LT(glm::distance(shopPosition, point->GetTransform().Position()), 1e-3f);

  Close();
  EXPECT_LT(glm::distance(player->GetSceneObject().GetTransform().Position(), menuPosition), 1e-3f);
  EXPECT_NE(ui.screens.GetCurrentScreen<MenuScreen>(), nullptr);
}

}  // namespace
