/*
 * Exercises the coin and premium currency handlers in memory: their authored starting values, the
 * arithmetic and its limits, and the events and errors that changes cause. Instance() finds or
 * makes a handler in the current world, while ResourceHandlerCreator keeps handlers as components
 * on one shared root object. An accepted change is stored first and then reported through
 * UpdateBalance. A refused change leaves the balance alone and raises no event. Each test gets its
 * own world, so no balance passes from one test to the next.
 */
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/game_state_fields.h"
#include "meta/currencies/main_money_handler.h"
#include "meta/currencies/premium_money_handler.h"
#include "meta/currencies/resource_handler_creator.h"
#include "support/log_capture.h"
#include "support/test_world.h"

namespace {

using Olvaren::ResourcesFramework::CurrencyUpdateData;
using Olvaren::ResourcesFramework::ResourceHandlerCreator;
using Olvaren::ResourcesFramework::Demo::MainMoneyHandler;
using Olvaren::ResourcesFramework::Demo::PremiumMoneyHandler;

// A comparable copy of an update's two balances, so that whole vectors of them can be checked with
// EXPECT_EQ.
struct Update {
  int newBalance;
  int oldBalance;
  bool operator==(const Update&) const = default;
};

class CurrencyHandlerTest : public ::testing::Test {
 protected:
  testing_support::TestWorld world;
};

TEST_F(CurrencyHandlerTest, FirstStartReadsTheAuthoredCurrency) {
  MainMoneyHandler& coins = MainMoneyHandler::Instance();
  EXPECT_EQ(coins.Balance(), coins.CurrencyData().defaultValue);
  EXPECT_EQ(coins.CurrencyData().Icon(), "builtin:circle");
  EXPECT_EQ(PremiumMoneyHandler::Instance().CurrencyData().Icon(), "builtin:rounded");
}

TEST_F(CurrencyHandlerTest, AHandlerPlacedWithoutCurrencyDataSaysSoAndStartsAtZero) {
  // Placed before the first Instance() call, so that call finds this bare component and does not
  // use the authored handler with its currency data.
  world.GetWorld().CreateObject("PremiumMoneyHandler").AddComponent<PremiumMoneyHandler>();
  testing_support::ScopedLogCapture log;
  PremiumMoneyHandler& premium = PremiumMoneyHandler::Instance();
  EXPECT_EQ(premium.Balance(), 0);
  EXPECT_EQ(premium.CurrencyData().defaultValue, 0);
  // Balance and CurrencyData have both been asked for by now, yet the missing data is reported a
  // single time.
  EXPECT_EQ(log.Errors(), 1);
  EXPECT_TRUE(log.Contains("PremiumMoneyHandler has no currency data"));
}

// The steps run in order on one handler, so each row starts from the balance the row above left.
// Reordering or removing a row changes what the later ones should expect.
TEST_F(CurrencyHandlerTest, ChangesRaiseUpdateBalanceAndBadAmountsAreRefused) {
  enum class Op { Add, Remove, TrySpend };
  struct Step {
    const char* name;
    Op op;
    int amount;
    bool spent;  // TrySpend's answer
    int balance;
    // Empty when the step must raise no event. Adding 0 is not such a case: it reports an update
    // from 10 to 10.
    std::optional<Update> update;
    bool error;
  };
  // Spending more than there is counts as an ordinary "no" and logs nothing, while removing too
  // much or passing a negative amount is an error. Near the limit the balance is 3, so adding
  // INT_MAX - 3 lands exactly on INT_MAX, and one more would overflow and is refused.
  const Step steps[] = {
      {"add", Op::Add, 10, false, 10, Update{10, 0}, false},
      {"add nothing still reports", Op::Add, 0, false, 10, Update{10, 10}, false},
      {"spend some", Op::TrySpend, 4, true, 6, Update{6, 10}, false},
      {"spend exactly the balance", Op::TrySpend, 6, true, 0, Update{0, 6}, false},
      {"spend one more than there is", Op::TrySpend, 1, false, 0, std::nullopt, false},
      {"add again", Op::Add, 5, false, 5, Update{5, 0}, false},
      {"remove", Op::Remove, 2, false, 3, Update{3, 5}, false},
      {"remove below zero", Op::Remove, 4, false, 3, std::nullopt, true},
      {"add a negative amount", Op::Add, -1, false, 3, std::nullopt, true},
      {"remove a negative amount", Op::Remove, -1, false, 3, std::nullopt, true},
      {"spend a negative amount", Op::TrySpend, -1, false, 3, std::nullopt, true},
      {"add up to the limit", Op::Add, INT_MAX - 3, false, INT_MAX, Update{INT_MAX, 3}, false},
      {"add past the limit", Op::Add, 1, false, INT_MAX, std::nullopt, true},
      {"remove it all", Op::Remove, INT_MAX, false, 0, Update{0, INT_MAX}, false},
  };

  MainMoneyHandler& coins = MainMoneyHandler::Instance();
  // The table is worked out from an empty balance, so a different start would make its rows
  // meaningless; the test stops here in that case.
  ASSERT_EQ(coins.Balance(), 0);
  std::vector<Update> updates;
  coins.UpdateBalance.Add([&](CurrencyUpdateData data) {
    // Raised after the change is stored, so a listener reading Balance sees the new one.
    EXPECT_EQ(coins.Balance(), data.newBalance);
    updates.push_back({data.newBalance, data.oldBalance});
  });

  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    // Events and log are started afresh for each step, so the checks below see only what this step
    // caused.
    updates.clear();
    testing_support::ScopedLogCapture log;
    // Stays false for Add and Remove, which is why their rows list false as the answer.
    bool spent = false;
    switch (step.op) {
      case Op::Add: coins.AddResource(step.amount); break;
      case Op::Remove: coins.RemoveResource(step.amount); break;
      case Op::TrySpend: spent = coins.TrySpend(step.amount); break;
    }
    EXPECT_EQ(spent, step.spent);
    EXPECT_EQ(coins.Balance(), step.balance);
    if (step.update) {
      EXPECT_EQ(updates, std::vector<Update>{*step.update});
    } else {
      EXPECT_TRUE(updates.empty());
    }
    EXPECT_EQ(log.Errors(), step.error ? 1 : 0);
    // Counting the lines as well as the errors also rules out stray messages of other levels.
    EXPECT_EQ(log.Lines().size(), step.error ? 1u : 0u);
    if (step.error) {
      EXPECT_TRUE(log.Contains("MainMoneyHandler: ")) << log.Lines()[0].text;
    }
  }
}

TEST_F(CurrencyHandlerTest, IsEnoughCurrencyComparesWithTheBalance) {
  MainMoneyHandler& coins = MainMoneyHandler::Instance();
  coins.AddResource(5);
  EXPECT_TRUE(coins.IsEnoughCurrency(4));
  EXPECT_TRUE(coins.IsEnoughCurrency(5));
  EXPECT_FALSE(coins.IsEnoughCurrency(6));
}

TEST_F(CurrencyHandlerTest, TheTwoCurrenciesAreSeparate) {
  MainMoneyHandler::Instance().AddResource(7);
  PremiumMoneyHandler::Instance().AddResource(2);
  // Premium holds 2 and coins hold 7. If the two shared a balance, spending 3 would succeed.
  EXPECT_FALSE(PremiumMoneyHandler::Instance().TrySpend(3));
  EXPECT_EQ(MainMoneyHandler::Instance().Balance(), 7);
  EXPECT_EQ(PremiumMoneyHandler::Instance().Balance(), 2);
}

TEST_F(CurrencyHandlerTest, StateLineShowsCoinsOnlyOnceTheHandlerExists) {
  nlohmann::json before;
  // Writing the state must look the handler up without making it, or the mere act of reporting
  // would create one.
  AddGameStateFields(before);
  EXPECT_FALSE(before.contains("coins"));
  EXPECT_EQ(MainMoneyHandler::ExistingInstance(), nullptr);  // asking made none

  MainMoneyHandler::Instance().AddResource(30);
  nlohmann::json after;
  AddGameStateFields(after);
  // The fallback of -1 keeps a missing field apart from a real balance.
  EXPECT_EQ(after.value("coins", -1), 30);
}

TEST_F(CurrencyHandlerTest, CreatorKeepsOneRootWithOneHandlerOfEachType) {
  engine::SceneObject& root = ResourceHandlerCreator::HandlersRoot();
  EXPECT_EQ(root.Name(), "ResourceHandlers");
  EXPECT_EQ(&ResourceHandlerCreator::HandlersRoot(), &root);

  MainMoneyHandler& coins = ResourceHandlerCreator::GetHandler<MainMoneyHandler>();
  EXPECT_EQ(&ResourceHandlerCreator::GetHandler<MainMoneyHandler>(), &coins);
  EXPECT_EQ(&coins.GetSceneObject(), &root);
  EXPECT_EQ(&ResourceHandlerCreator::GetHandler<PremiumMoneyHandler>().GetSceneObject(), &root);

  // The root and its handlers must survive a scene change, so the same object is expected after
  // the unload. The step gives pending destruction a frame to take effect.
  world.GetWorld().UnloadScene();
  world.Step();
  EXPECT_EQ(&ResourceHandlerCreator::HandlersRoot(), &root);

  engine::Destroy(root);
  world.Step();
  // After the step, root and coins refer to destroyed objects and must not be used. The new root
  // is checked by name, because a new object may reuse the old address, and it starts without the
  // old handlers.
  engine::SceneObject& remade = ResourceHandlerCreator::HandlersRoot();
  EXPECT_EQ(remade.Name(), "ResourceHandlers");
  EXPECT_EQ(remade.GetComponent<MainMoneyHandler>(), nullptr);
}

}  // namespace
