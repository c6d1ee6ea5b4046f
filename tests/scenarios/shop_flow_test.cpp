// The shop as a player uses it, through taps on a headless game: coins from
// rewarded videos, a random skin bought with them and worn, another skin worn
// by a tap, and the choice still worn after a restart; with every skin owned
// the unlock button is off.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/storage/posix_file_system.h"
#include "engine/storage/save_file_serializer.h"
#include "game_driver.h"
#include "shop_driving.h"
#include "support/test_world.h"

namespace {

using testing_support::GameDriver;
using testing_support::TempFolder;
using shop_scenarios::FieldPath;
using shop_scenarios::OpenShop;

// The purchase test counts on the price being a multiple of the payment: 100, 200, 300, 400, 500
// takes five videos and leaves exactly 0 after the purchase.
constexpr int kAdMoney = 100;      // GameSettings' MoneyAmountForAd
constexpr int kUnlockCost = 500;   // the shop section's price
// Serves both as the names a random unlock may give and as the saved purchases of a player who
// owns everything.
const std::vector<std::string> kSkins = {"caped", "classic", "crimson", "dragon", "forest", "gold",
                                         "legend", "neon", "ronin", "shadow", "snow", "straw"};

// The -1 keeps a state line without coins from passing for an empty purse where a test expects 0.
int Coins(const nlohmann::json& state) { return state.value("coins", -1); }
std::string Skin(const nlohmann::json& state) { return state.value("skin", ""); }

// A tap on the skin's button in the shop's grid.
std::string SkinButton(const std::string& skin) { return "Grid/" + skin + "/SelectionRoot/Background"; }

TEST(ShopFlow, CoinsFromVideosBuyARandomSkinThatIsWornAndStaysWornAfterARestart) {
  // Declared outside the inner block, so the save outlives the first game and the second one
  // starts from it.
  TempFolder data;
  std::string bought;
  {
    GameDriver game(data.Path(), "4");
    nlohmann::json shop = OpenShop(game);
    ASSERT_FALSE(shop.is_null()) << game.Errors();
    EXPECT_EQ(Skin(shop), "classic");
    EXPECT_TRUE(FieldPath(shop, "_unlockRandomButton").empty()) << "no coins yet";
    const std::string getMoney = FieldPath(shop, "_getMoneyButton");
    if (getMoney.empty()) GTEST_SKIP() << "this machine reports no network, so the shop offers no video";

    // A tap before the next video has loaded is answered "no video": the player taps again.
    for (int coins = kAdMoney; coins <= kUnlockCost; coins += kAdMoney) {
      nlohmann::json paid;
      // Up to 20 taps for one payment. `paid` starts null in each round, so the state of the
      // payment before can't count for this one.
      for (int attempt = 0; attempt < 20 && paid.is_null(); ++attempt) {
        game.Send("tap " + getMoney);
        // With >= an overpayment still ends the wait and is then caught by the equality below: 300
        // coins when 200 are due. The button must be back too, or the next tap would have no
        // target.
        paid = game.WaitFor([&](const nlohmann::json& s) { return Coins(s) >= coins && !FieldPath(s, "_getMoneyButton").empty(); },
                            60, 15);
      }
      ASSERT_FALSE(paid.is_null()) << "no video paid coin " << coins << ": " << game.Errors();
      EXPECT_EQ(Coins(paid), coins) << "one video, one payment";
    }

    // The payment loop waits for the balance and the video button only, so the unlock button needs
    // a wait of its own.
    const nlohmann::json rich = game.WaitFor(
        [](const nlohmann::json& s) { return !FieldPath(s, "_unlockRandomButton").empty(); });
    ASSERT_FALSE(rich.is_null());
    // Two frames are enough for the price to go, 500 - 500 = 0; the skin is checked only after the
    // longer wait below.
    game.Send("tap " + FieldPath(rich, "_unlockRandomButton") + "\nwait 2");
    const nlohmann::json paying = game.State();
    EXPECT_EQ(Coins(paying), 0) << "the price is taken at once";
    game.Send("wait 4s");
    const nlohmann::json unlocked = game.State();
    bought = Skin(unlocked);
    EXPECT_NE(bought, "classic") << "a skin that was locked is unlocked and worn";
    // A state without a skin gives "", which differs from "classic" as well, so the name must also
    // be a listed one.
    EXPECT_NE(std::find(kSkins.begin(), kSkins.end(), bought), kSkins.end()) << bought;
    EXPECT_EQ(Coins(unlocked), 0) << "and the price was taken once";
    EXPECT_TRUE(FieldPath(unlocked, "_unlockRandomButton").empty());

    // The bought skin is already worn, so classic is tapped first; that way both taps have a
    // change to show.
    game.Send("tap " + SkinButton("classic") + "\nwait 10");
    EXPECT_EQ(Skin(game.State()), "classic") << "an owned skin is worn by a tap";
    game.Send("tap " + SkinButton(bought) + "\nwait 10");
    EXPECT_EQ(Skin(game.State()), bought);

    game.Send("tap " + FieldPath(unlocked, "_closeButton") + "\nuntil gameState=Menu 10\nwait 30");
    const nlohmann::json menu = game.State();
    EXPECT_TRUE(GameDriver::Shows(menu, "MenuScreen"));
    EXPECT_EQ(Skin(menu), bought);
    EXPECT_EQ(game.Quit(), 0) << game.Errors();
  }
  GameDriver again(data.Path(), "5");
  // The skin is read in the menu, before any tap, so it can only come from the saved data.
  const nlohmann::json menu =
      again.WaitFor([](const nlohmann::json& s) { return s.value("gameState", "") == "Menu"; });
  ASSERT_FALSE(menu.is_null()) << again.Errors();
  EXPECT_EQ(Skin(menu), bought);
  EXPECT_EQ(Coins(menu), 0);
  EXPECT_EQ(again.Quit(), 0) << again.Errors();
}

TEST(ShopFlow, WithEverySkinOwnedTheUnlockButtonIsOffWhateverTheCoins) {
  TempFolder data;
  {
    // The block ends the serializer's life before the game opens the same folder.
    engine::PosixFileSystem files;
    engine::SaveSerializer save(data.Path(), files);
    save.Save("default_purchased_skins_key", kSkins);
    save.Save("default_used_skins_key", std::string("gold"));
    // Ten times kUnlockCost, so a missing unlock button can't be put down to the price.
    save.Save("CURRENCY_MAIN", 5000, "\xD0\xA1urrenciesData.es3");
  }
  GameDriver game(data.Path(), "6");
  const nlohmann::json shop = OpenShop(game);
  ASSERT_FALSE(shop.is_null()) << game.Errors();
  EXPECT_EQ(Coins(shop), 5000);
  EXPECT_EQ(Skin(shop), "gold");
  EXPECT_TRUE(FieldPath(shop, "_unlockRandomButton").empty()) << "nothing left to unlock";
  // A second look 60 frames later also catches a button that turns up late.
  game.Send("wait 60");
  const nlohmann::json later = game.State();
  EXPECT_EQ(Coins(later), 5000);
  EXPECT_TRUE(FieldPath(later, "_unlockRandomButton").empty());
  EXPECT_EQ(game.Quit(), 0) << game.Errors();
}

}  // namespace
