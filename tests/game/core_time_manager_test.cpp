/*
 * Checks the manager that sets the game's time scale and keeps the engine's fixed step and maximum
 * delta in line with it. Scales can change at once or move over real time with a completion
 * callback, and only one such change runs at a time. The tests step a simulated world and compare
 * the engine's clock with values taken before the manager was first used.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/time_manager.h"
#include "support/log_capture.h"
#include "support/test_world.h"

namespace {

class FixedStepCounter : public engine::Component {
 public:
  int steps = 0;

 protected:
  void FixedUpdate() override { ++steps; }
};

class TimeManagerTest : public ::testing::Test {
 protected:
  engine::Time& Time() { return world.GetTime(); }
  TimeManager& Manager() { return TimeManager::Instance(); }

  testing_support::TestWorld world;
  // Read while the fixture is built, before any test touches the manager, so these are the
  // unscaled values. They must stay below the world, which they read from.
  const float referenceStep = world.GetTime().FixedDeltaTime();
  const float referenceMaximum = world.GetTime().MaximumDeltaTime();
};

TEST_F(TimeManagerTest, EveryScaleKeepsAPositiveFiniteMaximumDelta) {
  struct Case {
    float scale;
    float expectedMaximum;
  };
  // A scale of 1e-7 would push the maximum below the allowed floor, so it is held there. The last
  // rows freeze and then return to 1: multiplying the current step by the scale would leave it at
  // 0, so the values must come from the reference.
  const Case cases[] = {
      {0.0f, referenceMaximum},  // a freeze leaves real-time deltas alone
      {0.05f, referenceMaximum * 0.05f},
      {1e-7f, TimeManager::kMinimumMaximumDeltaTime},
      {0.5f, referenceMaximum * 0.5f},
      {1.0f, referenceMaximum},
      {0.0f, referenceMaximum},
      {1.0f, referenceMaximum},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.scale));
    Manager().SetTimeScale(c.scale);
    // Compared exactly, since the scale should be stored as given; the derived values may carry
    // rounding.
    EXPECT_EQ(Time().TimeScale(), c.scale);
    EXPECT_FLOAT_EQ(Time().FixedDeltaTime(), referenceStep * c.scale);
    EXPECT_TRUE(std::isfinite(Time().MaximumDeltaTime()));
    EXPECT_GT(Time().MaximumDeltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(Time().MaximumDeltaTime(), c.expectedMaximum);
  }
}

TEST_F(TimeManagerTest, FreezeStopsPhysicsButNotRealTime) {
  auto& counter = world.GetWorld().CreateObject("Physics").AddComponent<FixedStepCounter>();
  Manager().SetTimeScale(0.0f);
  // Thirty frames are half a second of real time, enough for many physics steps if the freeze did
  // not hold.
  world.Step(30);
  EXPECT_EQ(counter.steps, 0);
  EXPECT_FLOAT_EQ(Time().DeltaTime(), 0.0f);
  EXPECT_NEAR(Time().UnscaledDeltaTime(), 1.0f / 60.0f, 1e-6f);

  Manager().SetDefaultImmediate();
  world.Step(30);
  EXPECT_GT(counter.steps, 0);
}

TEST_F(TimeManagerTest, BadScaleIsLoggedAndIgnored) {
  // Starts from 0.5 and not 1, so that a bad value resetting the scale to its default would be
  // noticed.
  Manager().SetTimeScale(0.5f);
  for (float bad : {-1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
    SCOPED_TRACE(std::to_string(bad));
    testing_support::ScopedLogCapture log;
    Manager().SetTimeScale(bad);
    EXPECT_EQ(log.Errors(), 1);
    EXPECT_EQ(Time().TimeScale(), 0.5f);
    EXPECT_FLOAT_EQ(Time().FixedDeltaTime(), referenceStep * 0.5f);
  }
}

TEST_F(TimeManagerTest, SmoothChangeMovesOverRealTimeFromAFreeze) {
  Manager().SetTimeScale(0.0f);
  int completed = 0;
  Manager().SetTimeScale(TimeChangeInfo{1.0f, 0.5f}, [&] { ++completed; });
  EXPECT_TRUE(Manager().IsChanging());

  world.StepRealSeconds(0.25);
  // Half of the 0.5 seconds has passed, so the scale is about halfway from 0 to 1. The change has
  // to run on real time: scaled time stands still at 0 and it would never begin.
  EXPECT_NEAR(Time().TimeScale(), 0.5f, 0.05f);
  EXPECT_FLOAT_EQ(Time().FixedDeltaTime(), referenceStep * Time().TimeScale());
  EXPECT_EQ(completed, 0);

  // Brings the total to 0.55 seconds, just past the end, where the scale must land on exactly 1.
  world.StepRealSeconds(0.3);
  EXPECT_EQ(Time().TimeScale(), 1.0f);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(Manager().IsChanging());
  world.Step(10);
  EXPECT_EQ(completed, 1);
}

TEST_F(TimeManagerTest, NewChangeCompletesTheRunningOneFirst) {
  std::vector<std::string> order;
  Manager().SetTimeScale(TimeChangeInfo::DefaultSlowMo, [&] {
    // Records the scale at the moment of completion, to show that the cut-off change jumps to its
    // own target of 0.05 before its callback runs.
    order.push_back("first done at " + std::to_string(Time().TimeScale()));
  });
  world.Step(3);
  Manager().SetTimeScale(TimeChangeInfo{0.5f, 1.0f}, [&] { order.push_back("second done"); });
  order.push_back("second started");

  // Two entries mean that the first callback ran inside the second SetTimeScale call, and that the
  // second change has not finished yet.
  ASSERT_EQ(order.size(), 2u);
  EXPECT_EQ(order[0], "first done at " + std::to_string(0.05f));
  world.StepRealSeconds(1.1);
  EXPECT_EQ(order.back(), "second done");
  EXPECT_EQ(Time().TimeScale(), 0.5f);
}

TEST_F(TimeManagerTest, ImmediateScaleDuringAChangeIsOverwrittenByItsNextStep) {
  Manager().SetTimeScale(TimeChangeInfo{0.0f, 1.0f});
  // Six frames are 0.1 of the one-second change, so the scale is only a little below 1.
  world.Step(6);
  Manager().SetTimeScaleImmediate(1.0f);
  EXPECT_EQ(Time().TimeScale(), 1.0f);
  world.Step();
  // The change goes on from its own progress and ignores the 1 just set. After seven frames a
  // straight path would be at about 0.88.
  EXPECT_LT(Time().TimeScale(), 0.95f);
  EXPECT_TRUE(Manager().IsChanging());
}

TEST_F(TimeManagerTest, InstantWaysOutCompleteARunningChange) {
  struct Case {
    const char* name;
    void (*apply)(TimeManager&);
    float expected;
  };
  const Case cases[] = {
      {"SetDefaultImmediate", [](TimeManager& m) { m.SetDefaultImmediate(); }, 1.0f},
      {"SetTimeScale(float)", [](TimeManager& m) { m.SetTimeScale(0.25f); }, 0.25f},
      {"zero-length change", [](TimeManager& m) { m.SetTimeScale(TimeChangeInfo::DefaultSlowMoForce); }, 0.05f},
      {"SetDefault with no duration", [](TimeManager& m) { m.SetDefault(0.0f); }, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int completed = 0;
    // The target of 0.1 matches none of the expected scales, so a way out that just finished this
    // change would fail.
    Manager().SetTimeScale(TimeChangeInfo{0.1f, 2.0f}, [&] { ++completed; });
    world.Step(2);
    c.apply(Manager());
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(Manager().IsChanging());
    EXPECT_FLOAT_EQ(Time().TimeScale(), c.expected);
    // Longer than the two seconds the old change had, so if it were still alive it would move the
    // scale or complete again by now.
    world.StepRealSeconds(2.1);
    EXPECT_EQ(completed, 1);
    EXPECT_FLOAT_EQ(Time().TimeScale(), c.expected);
  }
}

TEST_F(TimeManagerTest, ChangeStartedFromACompletionCallbackRuns) {
  bool chained = false;
  Manager().SetTimeScale(TimeChangeInfo{0.2f, 0.1f},
                         [&] { Manager().SetDefault(0.1f, [&] { chained = true; }); });
  world.StepRealSeconds(0.5);
  EXPECT_TRUE(chained);
  EXPECT_EQ(Time().TimeScale(), 1.0f);
}

}  // namespace
