// Coins flying into the top bar's counter: how many fly, when the caller hears
// of the first arrival and of the end, the counter's pop at every hit, the
// collide feedback's lock, and what survives a hidden screen or a frozen game.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/time_manager.h"
#include "engine/platform/fake_platform.h"
#include "engine/ui/rect_transform.h"
#include "meta/currency_animation/currency_animation_controller.h"
#include "meta/currency_animation/currency_animation_settings.h"
#include "meta/currency_animation/currency_ui_object.h"
#include "support/log_capture.h"
#include "ui/screens/menu_screen.h"
#include "ui/screens/universal_screen.h"
#include "ui/ui_blocker.h"
#include "ui_world.h"

namespace {

// The length of one frame. Three of them, 0.05 s, are the slack the tests allow around a landing
// time.
constexpr double kFrame = 1.0 / 60.0;

class CurrencyFlyTest : public ::testing::Test {
 protected:
  // The menu screen has to be up first, because Controller() finds the coins' root by its path in
  // the live scene. A failed ASSERT in here makes the test framework skip the test's body, so the
  // tests can use the controller without checking it again.
  void SetUp() override {
    screens.ShowScreen<MenuScreen>();
    ui.Settle();
    ASSERT_NE(Controller(), nullptr);
    auto authored = ui.world.GetResources().Load<CurrencyAnimationSettings>(
        "CurrencyAnimation/MainCurrencyAnimationSettings");
    ASSERT_NE(authored, nullptr);
    ASSERT_NE(authored->CurrencyTemplate, nullptr);
    // Plain timings, so that each moment of the animation is known.
    settings->CurrencyTemplate = authored->CurrencyTemplate;
    settings->CurrencyObjectsCount = 4;
    // With no spread, a coin starts on the spawn point itself, which lets the landing test compare
    // its position with the source.
    settings->SpreadOutRadius = 0.0f;
    settings->SpreadOutDuration = 0.2f;
    // Coin n, counted from 0, lands at 0.3 + 0.1 * n + 0.5 seconds, so four coins land at 0.8,
    // 0.9, 1.0 and 1.1. The 0.2 s spread adds nothing to that, as it fits inside this pause.
    settings->DelayBeforePush = 0.3f;
    settings->DelayBetweenPushObjects = 0.1f;
    settings->PushDuration = 0.5f;
    // Shorter than the 0.1 s between two pushes, so the icon is back at rest before the next coin
    // hits and the pops can be counted one by one.
    settings->TargetInteractDuration = 0.05f;
    // TargetInteractCurve is left out on purpose: a straight line from 0 to 1 would leave the icon
    // enlarged when its pop ends.
    for (engine::AnimationCurve* curve : {&settings->SpreadOutCurve, &settings->XTransformCurve,
                                          &settings->YTransformCurve, &settings->ScaleCurve}) {
      *curve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    }
  }

  UniversalScreen& Universal() { return *screens.GetUniversalScreen<UniversalScreen>(); }
  // Looked up afresh on each call, and null when the root or its component is not there. Icon()
  // dereferences the result, which is why SetUp asserts on it first.
  CurrencyAnimationController* Controller() {
    engine::SceneObject* root = ui.Find("UniversalScreen/CoinsFlyRoot");
    return root ? root->GetComponent<CurrencyAnimationController>() : nullptr;
  }
  engine::RectTransform& Icon() { return *Controller()->TargetCurrencyPoint(); }
  engine::Transform& CoinsRoot() { return ui.Find("UniversalScreen/CoinsFlyRoot")->GetTransform(); }
  // Picks children by their component and does not look at whether they are active. The number in
  // flight comes from FlyingCount instead.
  std::vector<CurrencyUiObject*> Coins() {
    std::vector<CurrencyUiObject*> coins;
    for (engine::Transform* child : CoinsRoot().Children()) {
      if (auto* coin = child->GetSceneObject().GetComponent<CurrencyUiObject>()) coins.push_back(coin);
    }
    return coins;
  }
  // A blocker may be listed without being active, so both its type and its state are checked.
  bool Blocked() {
    for (PopupBase* popup : screens.ShowedPopups()) {
      if (dynamic_cast<UiBlocker*>(popup) && popup->IsActive()) return true;
    }
    return false;
  }

  // Records the caller's view of one animation.
  struct Calls {
    int firstCollide = 0;
    int finished = 0;
    // Stays negative if the callback never runs, so a missing call also fails the check on the
    // time.
    double firstAt = -1.0;
    double finishedAt = -1.0;
    // With a single coin both callbacks come at the same moment, and only this list can tell which
    // ran first.
    std::vector<std::string> order;
  };
  // The callbacks keep a reference to `calls`, so it has to outlive the animation.
  void Play(Calls& calls, const CurrencyAnimationSpawnInfo& spawnInfo = {}) {
    // Taken before the call, because with nothing to fly both callbacks run inside
    // PlayCurrencyAnimation and already need it.
    start = ui.world.GetClock().Now();
    // The end callback is passed before the first-arrival one, the reverse of the order in which
    // they run.
    Universal().PlayCurrencyAnimation(
        "Main", spawnInfo, settings,
        [this, &calls] {
          ++calls.finished;
          calls.finishedAt = ui.world.GetClock().Now() - start;
          calls.order.push_back("end");
        },
        [this, &calls] {
          ++calls.firstCollide;
          calls.firstAt = ui.world.GetClock().Now() - start;
          calls.order.push_back("first");
        });
  }
  // Steps until `seconds` of game time have passed, counting the icon's pops.
  int RunCountingPops(double seconds) {
    int pops = 0;
    // Only the change from rest to enlarged counts, so a pop that lasts several frames is one pop.
    // Two pops with no frame at rest between them would also count as one.
    bool up = false;
    for (int frame = 0; frame < static_cast<int>(seconds * 60.0); ++frame) {
      ui.world.Step();
      const bool isUp = Icon().GetTransform().LocalScale().x > 1.001f;
      if (isUp && !up) ++pops;
      up = isUp;
    }
    return pops;
  }

  // Has to stand before `screens`, which is bound to a member of it: members are initialised in
  // the order they are declared.
  ui_testing::UiWorld ui;
  ScreensManager& screens = ui.screens;
  // Each test gets its own object, so it can change any timing without touching the authored
  // asset.
  std::shared_ptr<CurrencyAnimationSettings> settings = std::make_shared<CurrencyAnimationSettings>();
  double start = 0.0;
};

TEST_F(CurrencyFlyTest, FliesTheCountOfCoinsAndReportsTheFirstArrivalAndTheEndOnce) {
  struct Case {
    const char* name;
    bool overrideCount;
    int overridenCount;
    int expectedCoins;
  };
  const Case cases[] = {
      {"the settings' count", false, 0, 4},
      {"an override of one", true, 1, 1},
      {"an override of three", true, 3, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CurrencyAnimationSpawnInfo spawnInfo;
    // The first case leaves the flag off with a count of 0 and still expects four coins: the count
    // matters only when the flag is set.
    spawnInfo.ShouldOverrideSpawnCount = c.overrideCount;
    spawnInfo.OverridenSpawnCount = c.overridenCount;
    Calls calls;
    Play(calls, spawnInfo);
    // Checked before any frame has passed, so the coins must count as flying from the call itself.
    EXPECT_EQ(Controller()->FlyingCount(), c.expectedCoins);
    const int pops = RunCountingPops(2.0);
    EXPECT_EQ(calls.firstCollide, 1);
    EXPECT_EQ(calls.finished, 1);
    EXPECT_EQ(calls.order, (std::vector<std::string>{"first", "end"}));
    // The first lands after the pause and one flight; each next one a push delay later.
    EXPECT_NEAR(calls.firstAt, 0.3 + 0.5, 3 * kFrame);
    // For four coins 0.3 + 0.1 * 3 + 0.5 = 1.1 s, for three 1.0 s, and for one 0.8 s, the same as
    // the first arrival. The two seconds stepped above cover them all.
    EXPECT_NEAR(calls.finishedAt, 0.3 + 0.1 * (c.expectedCoins - 1) + 0.5, 3 * kFrame);
    EXPECT_EQ(pops, c.expectedCoins) << "one pop per hit, each over before the next coin lands";
    EXPECT_EQ(Controller()->FlyingCount(), 0) << "every coin back in the pool";
    EXPECT_FLOAT_EQ(Icon().GetTransform().LocalScale().x, 1.0f) << "the pop's curve brings the icon back";
  }
}

TEST_F(CurrencyFlyTest, CoinsSpringFromTheSourceAndLandOnTheCounterIcon) {
  const glm::vec2 source(300.0f, 900.0f);
  struct Case {
    const char* name;
    bool anchored;
  };
  for (const Case c : {Case{"a world position", false}, Case{"an anchored position", true}}) {
    SCOPED_TRACE(c.name);
    CurrencyAnimationSpawnInfo spawnInfo;
    spawnInfo.ShouldOverrideSpawnCount = true;
    spawnInfo.OverridenSpawnCount = 1;
    spawnInfo.IsAnchoredPosition = c.anchored;
    // The anchored value is compared with AnchoredPosition as it stands, the other one with the
    // coin's centre in the window.
    spawnInfo.SpawnPosition = glm::vec3(c.anchored ? glm::vec2(-40.0f, 120.0f) : source, 0.0f);
    Calls calls;
    Play(calls, spawnInfo);
    ui.world.Step();  // laid out
    // This holds in the second pass too, so the coin that landed in the first may not linger
    // beside a new one.
    ASSERT_EQ(Coins().size(), 1u);
    CurrencyUiObject& coin = *Coins().front();
    if (c.anchored) {
      EXPECT_EQ(coin.Rect()->AnchoredPosition(), glm::vec2(-40.0f, 120.0f));
    } else {
      const glm::vec2 shown = coin.Rect()->WindowCenter();
      EXPECT_NEAR(shown.x, source.x, 1.0f);
      EXPECT_NEAR(shown.y, source.y, 1.0f);
    }
    // Just before it lands it is all but on the icon.
    ui.world.StepRealSeconds(0.3 + 0.5 - 3 * kFrame);
    ASSERT_EQ(calls.firstCollide, 0);
    const glm::vec2 gap = coin.Rect()->WindowCenter() - Icon().WindowCenter();
    EXPECT_LT(glm::length(gap), 40.0f) << gap.x << ", " << gap.y;
    ui.world.StepRealSeconds(0.2);
    EXPECT_EQ(calls.finished, 1);
  }
}

TEST_F(CurrencyFlyTest, ABlockingSpawnUnblocksBeforeTheEndIsReported) {
  CurrencyAnimationSpawnInfo spawnInfo;
  spawnInfo.ShouldBlockUi = true;
  // Starts as true, so the test also fails if the end callback never runs.
  bool blockedAtEnd = true;
  Universal().PlayCurrencyAnimation(
      "Main", spawnInfo, settings, [&] { blockedAtEnd = Blocked(); }, nullptr);
  EXPECT_TRUE(Blocked());
  // At 1.0 s three of the four coins have landed and the last is due at 1.1 s, so the block must
  // still hold.
  ui.world.StepRealSeconds(0.3 + 0.5 + 0.2);
  EXPECT_TRUE(Blocked()) << "until the last coin lands";
  ui.world.StepRealSeconds(0.3);
  EXPECT_FALSE(blockedAtEnd);
  EXPECT_FALSE(Blocked());
}

TEST_F(CurrencyFlyTest, CoinsLandingTogetherGiveOneCollideFeedback) {
  struct Case {
    const char* name;
    float delayBetween;
    size_t pulses;
  };
  // With no delay all four coins hit together and the feedback's lock lets one pulse through. A
  // tenth of a second is long enough for the lock to open again, so each coin gives its own.
  for (const Case c : {Case{"all at once", 0.0f, 1}, Case{"a tenth of a second apart", 0.1f, 4}}) {
    SCOPED_TRACE(c.name);
    settings->DelayBetweenPushObjects = c.delayBetween;
    auto& haptics = ui.world.GetPlatform().haptics;
    // The fake platform keeps its record from one pass to the next, so only the difference counts.
    const size_t before = haptics.Played().size();
    Calls calls;
    Play(calls);
    ui.world.StepRealSeconds(1.5);
    ASSERT_EQ(calls.finished, 1);
    EXPECT_EQ(haptics.Played().size() - before, c.pulses);
  }
}

TEST_F(CurrencyFlyTest, APopWhileOneRunsIsIgnored) {
  settings->TargetInteractDuration = 1.0f;
  settings->TargetInteractCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);  // stays up
  settings->TargetInteractScale = 2.0f;
  Controller()->BounceTargetPoint(*settings);
  ui.world.StepRealSeconds(0.5);
  // Had this call restarted the pop, it would be only about 0.55 of the way through at the check
  // below, and the icon would be short of 2.0.
  Controller()->BounceTargetPoint(*settings);
  ui.world.StepRealSeconds(0.55);
  EXPECT_FLOAT_EQ(Icon().GetTransform().LocalScale().x, 2.0f) << "the first pop ran to its end undisturbed";
}

TEST_F(CurrencyFlyTest, TheCallersHearEvenWhenTheScreenHidesOrIsSwitchedOffMidFlight) {
  struct Case {
    const char* name;
    std::function<void()> interrupt;
  };
  const Case cases[] = {
      {"the overlay hidden with its screen", [this] { screens.HideScreen<MenuScreen>(); }},
      {"the coins' root switched off", [this] { CoinsRoot().GetSceneObject().SetActive(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The first case leaves the menu screen hidden, so each pass puts back whatever an earlier one
    // switched off.
    screens.ShowScreen<MenuScreen>();
    CoinsRoot().GetSceneObject().SetActive(true);
    ui.Settle();
    Calls calls;
    Play(calls);
    // The first coin left at 0.3 s and lands at 0.8 s, so the interruption finds it in the air
    // with nothing reported yet.
    ui.world.StepRealSeconds(0.4);
    c.interrupt();
    ui.world.StepRealSeconds(2.0);
    EXPECT_EQ(calls.firstCollide, 1);
    EXPECT_EQ(calls.finished, 1);
  }
}

TEST_F(CurrencyFlyTest, AFrozenGameHoldsTheCoinsAndTheyLandOnceItRuns) {
  Calls calls;
  Play(calls);
  ui.world.StepRealSeconds(0.4);
  TimeManager::Instance().SetTimeScaleImmediate(0.0f);  // an advertisement on screen
  ui.world.StepRealSeconds(3.0);
  EXPECT_EQ(calls.firstCollide, 0) << "game time";
  // The time manager is shared through its Instance(), so the scale is put back here, which also
  // lets the coins go on. They had 0.4 s behind them, and 1.5 s more takes the last one past 1.1
  // s.
  TimeManager::Instance().SetDefaultImmediate();
  ui.world.StepRealSeconds(1.5);
  EXPECT_EQ(calls.firstCollide, 1);
  EXPECT_EQ(calls.finished, 1);
  EXPECT_EQ(Controller()->FlyingCount(), 0);
}

TEST_F(CurrencyFlyTest, NothingToFlyStillAnswersAtOnceInOrder) {
  struct Case {
    const char* name;
    std::function<void(CurrencyAnimationSpawnInfo&)> setUp;
    int errors;
  };
  // The case without a template comes last because it clears a field of the settings that both
  // passes share.
  const Case cases[] = {
      {"an override of none",
       [](CurrencyAnimationSpawnInfo& info) {
         info.ShouldOverrideSpawnCount = true;
         info.OverridenSpawnCount = 0;
       },
       0},
      {"no coin template", [this](CurrencyAnimationSpawnInfo&) { settings->CurrencyTemplate = nullptr; }, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CurrencyAnimationSpawnInfo spawnInfo;
    c.setUp(spawnInfo);
    testing_support::ScopedLogCapture log;
    Calls calls;
    Play(calls, spawnInfo);
    // No frame is stepped after Play, so both callbacks must have run inside the call.
    EXPECT_EQ(calls.order, (std::vector<std::string>{"first", "end"}));
    EXPECT_EQ(log.Errors(), c.errors);
    EXPECT_EQ(Controller()->FlyingCount(), 0);
  }
}

}  // namespace
