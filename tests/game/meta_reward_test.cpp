/*
 * Tests rewards from their authored data to what they grant: coins with a multiplier, chests that
 * draw one of several rewards, skins handed to a store, and ranking by weight. Collect is the
 * common entry point. Coin rewards pass their amount on to MainMoneyHandler, a chest passes the
 * call to the content it drew, and a skin reward goes through whichever IDefaultSkinStore the
 * engine has registered. Rewards are either loaded from the game's assets, parsed from JSON built
 * in the test, or made directly when a test needs values no asset has.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/data_asset_parser.h"
#include "meta/currencies/main_money_handler.h"
#include "meta/rewards/chest_reward.h"
#include "meta/rewards/default_skin_reward.h"
#include "meta/rewards/main_currency_reward_so.h"
#include "meta/rewards/resource_utils.h"
#include "meta/rewards/reward_types.h"
#include "support/log_capture.h"
#include "support/test_world.h"

namespace {

using Olvaren::ResourcesFramework::CurrencyUpdateData;
using Olvaren::ResourcesFramework::IHasAmount;
using Olvaren::ResourcesFramework::RewardList;
using Olvaren::ResourcesFramework::RewardSO;
using Olvaren::ResourcesFramework::Demo::MainCurrencyRewardSO;
using Olvaren::ResourcesFramework::Demo::MainMoneyHandler;

class RewardTest : public ::testing::Test {
 protected:
  // An asset as the editor would author it, its references resolved from the game's assets.
  template <class T>
  std::shared_ptr<T> Authored(const std::string& type, nlohmann::json fields) {
    const nlohmann::json document = {{"type", type}, {"fields", std::move(fields)}};
    // The cast gives null both when parsing fails and when the asset is of another type. The check
    // below records the failure but does not stop the test, so the caller still receives the null.
    auto asset = std::dynamic_pointer_cast<T>(engine::ParseDataAsset(document, "test", "Test/" + type, &world.GetResources()));
    EXPECT_NE(asset, nullptr);
    return asset;
  }
  // Skips the parser, so a test can use any amount, even INT_MIN.
  std::shared_ptr<MainCurrencyRewardSO> Coins(int amount) {
    auto reward = std::make_shared<MainCurrencyRewardSO>();
    reward->amountToAdd = amount;
    return reward;
  }

  testing_support::TestWorld world;
};

TEST_F(RewardTest, CoinRewardAddsItsAmountOnce) {
  auto reward = world.GetResources().Load<RewardSO>("Data/Rewards/Coins50");
  ASSERT_NE(reward, nullptr);
  MainMoneyHandler& coins = MainMoneyHandler::Instance();
  // The grant is measured against this, so the test does not depend on the authored starting
  // balance.
  const int before = coins.Balance();
  std::vector<CurrencyUpdateData> updates;
  coins.UpdateBalance.Add([&](CurrencyUpdateData data) { updates.push_back(data); });

  reward->Collect();

  EXPECT_EQ(coins.Balance(), before + 50);
  ASSERT_EQ(updates.size(), 1u);
  EXPECT_EQ(updates[0].newBalance, before + 50);
  EXPECT_EQ(updates[0].oldBalance, before);
}

TEST_F(RewardTest, CoinRewardDescribesItself) {
  auto reward = world.GetResources().Load<RewardSO>("Data/Rewards/Coins100");
  ASSERT_NE(reward, nullptr);
  EXPECT_TRUE(reward->CanCollect());
  EXPECT_EQ(reward->RewardWeight(), 0.0f);
  EXPECT_EQ(reward->RewardType(), "Main");
  // The literal above pins the actual text, and this line ties the shared constant to it. Changing
  // either one alone fails.
  EXPECT_EQ(reward->RewardType(), Olvaren::ResourcesFramework::RewardTypes::CurrencyMain);
  EXPECT_EQ(reward->Text(), "Coins");
  EXPECT_EQ(reward->Icon(), MainMoneyHandler::Instance().CurrencyData().Icon());
  EXPECT_EQ(reward->ToString(), "100");
  // RewardSO does not offer an amount itself, so the reward is asked at run time whether it also
  // implements IHasAmount. The pointer form gives null if it does not.
  auto* amount = dynamic_cast<IHasAmount*>(reward.get());
  ASSERT_NE(amount, nullptr);
  EXPECT_EQ(amount->Amount(), 100);
  EXPECT_EQ(&dynamic_cast<MainCurrencyRewardSO&>(*reward).Handler(), &MainMoneyHandler::Instance());
}

TEST_F(RewardTest, MultiplierScalesTheGrantButNotTheAmountOrText) {
  // The product is rounded to the nearest whole number, with halves going to the even one. 10
  // times 1.26 is 12.6 and so grants 13.
  struct Case {
    int amount;
    float multiplier;
    int granted;
  };
  const Case cases[] = {
      {7, 1.0f, 7},   {7, 2.0f, 14}, {3, 0.5f, 2},  // 1.5 -> 2
      {5, 0.5f, 2},                                 // 2.5 -> 2: halves go to even
      {7, 0.5f, 4},                                 // 3.5 -> 4
      {10, 1.26f, 13}, {0, 5.0f, 0},
  };
  MainMoneyHandler& coins = MainMoneyHandler::Instance();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.amount) + " x " + std::to_string(c.multiplier));
    auto reward = Coins(c.amount);
    EXPECT_EQ(reward->RewardMultiplier(), 1.0f);
    reward->SetRewardMultiplier(c.multiplier);
    EXPECT_EQ(reward->AmountToAdd(), c.granted);
    EXPECT_EQ(reward->DataForAdd(), c.granted);
    // One handler serves all the cases and its balance keeps growing, so each grant is measured
    // from here.
    const int before = coins.Balance();
    reward->Collect();
    EXPECT_EQ(coins.Balance(), before + c.granted);
    // The multiplier changes what is granted, not what the reward says about itself: 7 at 2.0
    // grants 14 but still shows 7.
    EXPECT_EQ(reward->Amount(), c.amount);
    EXPECT_EQ(reward->ToString(), std::to_string(c.amount));
  }
}

TEST_F(RewardTest, AnUnusableProductGrantsNothingWithOneError) {
  for (const float multiplier : {3.0f, -1.0f}) {
    SCOPED_TRACE(multiplier);
    // Both products leave the int range. INT_MAX times 3 is far above it, and INT_MIN times -1 is
    // 2,147,483,648, one more than INT_MAX.
    auto reward = Coins(multiplier < 0 ? INT_MIN : INT_MAX);
    reward->SetRewardMultiplier(multiplier);
    testing_support::ScopedLogCapture log;
    // Asked only once for each reward, so that exactly one error is expected.
    EXPECT_EQ(reward->AmountToAdd(), 0);
    EXPECT_EQ(log.Errors(), 1);
  }
}

TEST_F(RewardTest, ChestDrawsOnceAndGrantsTheSameContentEachTime) {
  auto chest = world.GetResources().Load<ChestReward>("Data/Rewards/CoinChest");
  ASSERT_NE(chest, nullptr);
  EXPECT_TRUE(chest->CanCollect());
  EXPECT_EQ(chest->RewardWeight(), 0.0f);
  EXPECT_EQ(chest->RewardType(), "Chest");
  EXPECT_EQ(chest->Text(), "Chest");
  EXPECT_EQ(chest->Icon(), "builtin:rounded");

  MainMoneyHandler& coins = MainMoneyHandler::Instance();
  // Collected before Reward() is called, so this is where the draw happens. Reward() below must
  // then return that content and not draw again.
  chest->Collect();
  const int first = coins.Balance();
  const std::shared_ptr<RewardSO> content = chest->Reward();
  ASSERT_NE(content, nullptr);
  const int amount = dynamic_cast<IHasAmount&>(*content).Amount();
  EXPECT_EQ(first, amount);
  chest->Collect();
  // A chest holding Coins50 would bring the balance to 50 and then to 100. A second draw could
  // give another amount, and the pointer check below also catches one that happens to give an
  // equal amount.
  EXPECT_EQ(coins.Balance(), 2 * amount);
  EXPECT_EQ(chest->Reward(), content);
}

TEST_F(RewardTest, ChestDrawsEveryContentOverManyChests) {
  std::vector<int> seen;
  // If the three contents were equally likely, the chance of missing a given one in 60 draws would
  // be (2/3)^60, about 3 in 100 billion.
  for (int i = 0; i < 60; ++i) {
    // A new chest each time, because a chest keeps its first draw.
    auto chest = Authored<ChestReward>("ChestReward", {{"_availableRewards",
                                                        {{{"asset", "Data/Rewards/Coins50"}},
                                                         {{"asset", "Data/Rewards/Coins100"}},
                                                         {{"asset", "Data/Rewards/Coins250"}}}}});
    const int amount = dynamic_cast<IHasAmount&>(*chest->Reward()).Amount();
    if (std::find(seen.begin(), seen.end(), amount) == seen.end()) seen.push_back(amount);
  }
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ(seen, (std::vector<int>{50, 100, 250}));
}

TEST_F(RewardTest, AnEmptyChestGrantsNothingWithOneError) {
  auto chest = std::make_shared<ChestReward>();
  MainMoneyHandler& coins = MainMoneyHandler::Instance();
  testing_support::ScopedLogCapture log;
  chest->Collect();
  EXPECT_EQ(chest->Reward(), nullptr);
  EXPECT_EQ(coins.Balance(), 0);
  // Collect and Reward each try to draw, because a failed draw leaves nothing to keep.
  EXPECT_EQ(log.Errors(), 2);  // one per draw attempt
}

// Records each skin it is given in added, but counts one as owned only when its Progress value is
// 0. CanCollect then sees the effect through HasResource.
class FakeSkinStore : public IDefaultSkinStore {
 public:
  bool HasResource(const SkinValue& data) override {
    return std::find(owned.begin(), owned.end(), data.SkinId) != owned.end();
  }
  void AddResource(SkinValue addData) override {
    added.push_back(addData);
    if (addData.Progress.Value == 0) owned.push_back(addData.SkinId);
  }
  std::vector<std::string> owned;
  std::vector<SkinValue> added;
};

TEST_F(RewardTest, SkinRewardGrantsThroughTheSkinStore) {
  auto skin = Authored<DefaultSkinReward>(
      "DefaultSkinReward", {{"_skin", {{"SkinId", "ninja"}}}, {"_skinName", "Ninja"}, {"_weight", 4.5}, {"_sprite", "Sprites/Ninja"}});
  EXPECT_EQ(skin->RewardType(), "Skin");
  EXPECT_EQ(skin->Text(), "Ninja");
  EXPECT_EQ(skin->Icon(), "Sprites/Ninja");
  EXPECT_EQ(skin->RewardWeight(), 4.5f);
  EXPECT_EQ(skin->SkinType(), "Default");
  EXPECT_EQ(skin->DataForAdd(), SkinValue("ninja"));

  // No store yet: nothing is owned and collecting does nothing.
  EXPECT_TRUE(skin->CanCollect());
  skin->Collect();

  FakeSkinStore store;
  world.GetEngine().SetService<IDefaultSkinStore>(&store);
  skin->Collect();
  // Exactly one entry: the Collect made before the store was registered was dropped, not held back
  // for later.
  ASSERT_EQ(store.added.size(), 1u);
  EXPECT_EQ(store.added[0], SkinValue("ninja"));
  // The granted skin carries no progress, so the store now owns it and there is nothing left to
  // collect.
  EXPECT_FALSE(skin->CanCollect());
}

// A reward that is only its weight, for ranking.
class WeightedReward : public RewardSO {
 public:
  explicit WeightedReward(float weight) : weight_(weight) {}
  bool CanCollect() const override { return true; }
  float RewardWeight() const override { return weight_; }
  std::string RewardType() const override { return "Test"; }
  std::string Icon() const override { return {}; }
  std::string Text() const override { return {}; }
  void Collect() override {}

 private:
  float weight_;
};

TEST_F(RewardTest, BestAndWorstRankByWeightKeepingListOrderForTies) {
  // The repeated weights are deliberate. The 3s at indexes 1 and 4 and the 1s at 0 and 2 show
  // whether ties keep their list order.
  const float weights[] = {1, 3, 1, 2, 3};
  RewardList rewards;
  for (const float w : weights) rewards.push_back(std::make_shared<WeightedReward>(w));
  const auto& r = rewards;
  using Olvaren::ResourcesFramework::ResourceUtils;
  // Lists compare by pointer, so two rewards of equal weight are still told apart. The best-first
  // order is 1, 4, 3, 0, 2. A count above the size gives the whole list, and zero or a negative
  // count gives an empty one.
  struct Case {
    const char* name;
    RewardList got;
    RewardList expected;
  };
  const Case cases[] = {
      {"best three", ResourceUtils::BestReward(r, 3), {r[1], r[4], r[3]}},
      {"worst two", ResourceUtils::WorstReward(r, 2), {r[0], r[2]}},
      {"more than there are", ResourceUtils::BestReward(r, 9), {r[1], r[4], r[3], r[0], r[2]}},
      {"none", ResourceUtils::WorstReward(r, 0), {}},
      {"negative count", ResourceUtils::BestReward(r, -1), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.got, c.expected);
  }
  EXPECT_EQ(rewards[0]->RewardWeight(), 1.0f);  // the input list is left as it was
  EXPECT_EQ(rewards[1]->RewardWeight(), 3.0f);
}

TEST_F(RewardTest, RankingLeavesOutEmptyEntriesWithOneError) {
  auto good = std::make_shared<WeightedReward>(1.0f);
  testing_support::ScopedLogCapture log;
  // Two entries are null, but they are reported together in one error. The count of 5 is more than
  // the single reward left, so it does not hide a null that slipped through.
  EXPECT_EQ(Olvaren::ResourcesFramework::ResourceUtils::BestReward({nullptr, good, nullptr}, 5), RewardList{good});
  EXPECT_EQ(log.Errors(), 1);
}

}  // namespace
