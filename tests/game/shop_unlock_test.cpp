// Unlocking a random skin in the game's shop: the price is taken once, the
// highlight jumps over the locked skins (repeating only when there are two),
// and the last one highlighted is unlocked and worn; with nothing locked or too
// few coins the control is off and takes nothing.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "camera/tween_info.h"
#include "core/game_state_manager.h"
#include "engine/ui/canvas_group.h"
#include "shop_fixture.h"

namespace {

using shop_testing::kClose;
using shop_testing::kUnlockRandom;
using shop_testing::Coins;
using shop_testing::ShopFixture;
using shop_testing::ShopWorld;

constexpr int32_t kCost = 500;  // the section's authored price
constexpr int kSearchesCount = 10;

// The highlight ramps up for long, so each jump shows as its overlay starting again from nothing.
void SlowFindAnimations(ShopWorld& shop) {
  TweenInfo ramp;
  ramp.Duration = 100.0f;
  ramp.Value = 1.0f;
  for (DefaultSkinShopButton* button : shop.Buttons()) testing_support::SetField(*button, "_findAnimationInfo", ramp);
}

float Overlay(DefaultSkinShopButton& button) {
  engine::Transform* overlay = button.GetSceneObject().GetTransform().Find("SelectionRoot/FindOverlay");
  return overlay ? overlay->GetSceneObject().GetComponent<engine::CanvasGroup>()->Alpha() : -1.0f;
}

std::map<std::string, float> Overlays(ShopWorld& shop, const std::vector<std::string>& skins) {
  std::map<std::string, float> overlays;
  for (const std::string& skin : skins) overlays[skin] = Overlay(shop.Button(skin));
  return overlays;
}

// The skins highlighted, in order, frame by frame until the search ends; `last`
// holds the overlays as they were before it started.
std::vector<std::string> WatchSearch(ShopWorld& shop, const std::vector<std::string>& skins,
                                     std::map<std::string, float> last) {
  std::vector<std::string> found;
  for (int frame = 0; frame < 60 * 10 && shop.Section().IsSearching(); ++frame) {
    for (const std::string& skin : skins) {
      const float now = Overlay(shop.Button(skin));
      if ((last[skin] == 0.0f && now > 0.0f) || now < last[skin]) found.push_back(skin);
      last[skin] = now;
    }
    shop.ui.world.Step();
  }
  return found;
}

using ShopUnlockTest = ShopFixture;

TEST_F(ShopUnlockTest, TheLastLockedSkinIsUnlockedAndWornAtOnceForThePriceTakenOnce) {
  OwnAllBut({"gold"});
  Coins::Instance().AddResource(1000);
  Open();
  ASSERT_TRUE(Available(kUnlockRandom));
  ui.Tap(kUnlockRandom);
  EXPECT_FALSE(Section().IsSearching()) << "no search over a single skin";
  EXPECT_EQ(State("gold"), SkinState::Used);
  EXPECT_EQ(DefaultSkinResourceHandler::Instance().UsedSkin(), "gold");
  EXPECT_TRUE(Button("gold").IsActive());
  EXPECT_FALSE(Button("classic").IsActive());
  EXPECT_EQ(Balance(), 1000 - kCost);
  ui.Settle();
  EXPECT_EQ(Balance(), 1000 - kCost);
  EXPECT_FALSE(Available(kUnlockRandom)) << "nothing is left to unlock";
}

TEST(ShopSearchTest, TheHighlightJumpsAsAuthoredRepeatingOnlyOverTwoSkinsAndTheLastOneIsUnlocked) {
  struct Case {
    std::vector<std::string> locked;
    int runs;
  };
  const std::vector<Case> cases = {{{"gold", "neon"}, 1}, {{"crimson", "gold", "neon"}, 2},
                                   {{"crimson", "forest", "gold", "neon", "snow"}, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locked.size());
    ShopWorld shop;
    shop.OwnAllBut(c.locked);
    Coins::Instance().AddResource(kCost * c.runs);
    shop.Open();
    SlowFindAnimations(shop);
    std::vector<std::string> locked = c.locked;
    bool repeated = false;
    for (int run = 0; run < c.runs; ++run) {
      SCOPED_TRACE(run);
      const std::map<std::string, float> before = Overlays(shop, locked);
      ASSERT_TRUE(shop.Available(kUnlockRandom)) << shop.Balance();
      shop.ui.Tap(kUnlockRandom);
      ASSERT_TRUE(shop.Section().IsSearching()) << static_cast<int>(GameStateManager::Instance().GetGameState()) << " "
                                                << shop.ui.screens.ShowedPopups().size();
      if (run == 0) {
        shop.ui.Tap(kClose);
        EXPECT_NE(GameStateManager::Instance().GetGameState(), GameState::Menu) << "the shop is blocked meanwhile";
      }
      const std::vector<std::string> found = WatchSearch(shop, locked, before);
      ASSERT_EQ(found.size(), static_cast<size_t>(kSearchesCount));
      bool repeatedNow = false;
      for (size_t i = 1; i < found.size(); ++i) repeatedNow = repeatedNow || found[i] == found[i - 1];
      if (locked.size() == 2) {
        repeated = repeated || repeatedNow;
      } else {
        EXPECT_FALSE(repeatedNow) << "three or more skins never repeat";
      }
      EXPECT_EQ(shop.State(found.back()), SkinState::Used) << "the last highlighted is unlocked and worn";
      std::erase(locked, found.back());
      shop.ui.Settle();
      for (const std::string& skin : locked) EXPECT_EQ(shop.State(skin), SkinState::Locked);
    }
    // Two skins repeat with odds of 1 - 2^-9 in one search.
    if (c.locked.size() == 2) {
      EXPECT_TRUE(repeated);
    }
    EXPECT_EQ(shop.Balance(), 0) << "each search took the price once";
  }
}

TEST(ShopUnlockOffTest, WithNothingLockedOrTooFewCoinsTheControlIsOffAndTakesNothing) {
  struct Case {
    const char* name;
    std::vector<std::string> locked;
    int32_t coins;
  };
  for (const Case& c : {Case{"all owned", {}, 5000}, Case{"too few coins", {"gold"}, kCost - 1}}) {
    SCOPED_TRACE(c.name);
    ShopWorld shop;
    shop.OwnAllBut(c.locked);
    Coins::Instance().AddResource(c.coins);
    shop.Open();
    EXPECT_FALSE(shop.Available(kUnlockRandom));
    // Even a click that gets through changes nothing.
    shop.ui.Find(kUnlockRandom)->GetComponent<engine::Button>()->OnClick.Invoke();
    shop.ui.Settle();
    EXPECT_EQ(shop.Balance(), c.coins);
    EXPECT_EQ(shop.Section().LockedButtonsCount(), static_cast<int32_t>(c.locked.size()));
    EXPECT_EQ(DefaultSkinResourceHandler::Instance().UsedSkin(), "classic");
  }
}

}  // namespace
