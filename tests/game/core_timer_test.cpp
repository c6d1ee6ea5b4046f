/*
 * Checks the per-frame updater and the timers built on it. Objects join and leave the updater's
 * scaled or real-time group through a queue that is applied at the end of a frame, so a new entry
 * gets its first call one frame later. Timers register when started and unregister when stopped,
 * which is why the frame counts below allow one extra frame. Destroyed components, owners and
 * timers must drop out without being called again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/custom_updater.h"
#include "core/timer.h"
#include "core/unscaled_timer.h"
#include "support/test_world.h"

namespace {

// The length of one world step in real time; expected deltas are built from it.
constexpr float kFrame = 1.0f / 60.0f;

struct CountingUpdate : ICustomUpdate {
  // Keeps each delta and not just a count, so tests can check both how often and with what time it
  // was called.
  std::vector<float> deltas;
  void CustomUpdate(float deltaTime) override { deltas.push_back(deltaTime); }
};

class CountingComponent : public engine::Component, public ICustomUpdate {
 public:
  explicit CountingComponent(int& calls) : calls_(calls) {}
  void CustomUpdate(float) override { ++calls_; }

 private:
  // Refers to the test's own counter, which can still be read after the component is destroyed.
  int& calls_;
};

class CustomUpdaterTest : public ::testing::Test {
 protected:
  testing_support::TestWorld world;
  CustomUpdater& Updater() { return CustomUpdater::Instance(); }
};

TEST_F(CustomUpdaterTest, ListChangesWaitForTheEndOfTheFrame) {
  CountingUpdate obj;
  Updater().Register(&obj);
  world.Step();  // the registration lands at this frame's end
  EXPECT_TRUE(obj.deltas.empty());
  world.Step();
  EXPECT_EQ(obj.deltas.size(), 1u);

  Updater().Unregister(&obj);
  world.Step();  // still listed for this frame
  EXPECT_EQ(obj.deltas.size(), 2u);
  world.Step(3);
  EXPECT_EQ(obj.deltas.size(), 2u);
}

TEST_F(CustomUpdaterTest, GroupsGetScaledAndRealTime) {
  CountingUpdate scaled;
  CountingUpdate real;
  Updater().Register(&scaled);
  Updater().RegisterUnscaled(&real);
  Updater().RegisterUnscaled(&real);  // twice listed, twice called
  world.Step();
  // The first step only applied the registrations, so the one call measured below runs at half
  // speed: 1/120 of a second for the scaled group and 1/60 for the real one.
  world.GetTime().SetTimeScale(0.5f);
  world.Step();

  ASSERT_EQ(scaled.deltas.size(), 1u);
  EXPECT_NEAR(scaled.deltas[0], kFrame * 0.5f, 1e-6f);
  ASSERT_EQ(real.deltas.size(), 2u);
  EXPECT_NEAR(real.deltas[0], kFrame, 1e-6f);
  EXPECT_NEAR(real.deltas[1], kFrame, 1e-6f);  // both measured from the last finished walk
}

TEST_F(CustomUpdaterTest, RealTimeGroupRunsWhileTheGameIsFrozen) {
  world.GetTime().SetTimeScale(0.0f);
  CountingUpdate real;
  Updater().RegisterUnscaled(&real);
  // One frame to be listed and thirty to be called, hence the total of 30 frames.
  world.Step(31);
  float total = 0;
  for (float d : real.deltas) total += d;
  EXPECT_NEAR(total, 30 * kFrame, 1e-4f);
}

TEST_F(CustomUpdaterTest, DestroyedComponentIsSkipped) {
  int calls = 0;
  engine::SceneObject& object = world.GetWorld().CreateObject("Updated");
  auto& component = object.AddComponent<CountingComponent>(calls);
  Updater().Register(&component);
  Updater().RegisterUnscaled(&component);
  world.Step(2);
  // One call from each group in the second frame; the first only listed the component.
  EXPECT_EQ(calls, 2);

  world.GetWorld().Destroy(object);
  world.Step();  // carried out at this frame's end
  // Taken after the frame that carries out the destruction, because the component may still be
  // called during it.
  const int callsWhileAlive = calls;
  world.Step(3);
  EXPECT_EQ(calls, callsWhileAlive);
}

class TimerTest : public CustomUpdaterTest {};

TEST_F(TimerTest, CompletesOnceAndStops) {
  Timer timer(0.1f);
  int completed = 0;
  float ticked = 0;
  timer.OnComplete().Add([&] { ++completed; });
  timer.OnTick().Add([&](float delta) { ticked += delta; });

  timer.Start();
  world.Step(6);  // registered at the end of the first frame: five ticks so far
  EXPECT_EQ(completed, 0);
  EXPECT_TRUE(timer.IsRunning());
  // Five ticks make about 0.083 seconds. The sixth brings the sum to 0.1, give or take rounding,
  // so two frames are stepped to be sure of passing it.
  world.Step(2);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(timer.IsRunning());
  EXPECT_FLOAT_EQ(timer.CurrentValue(), 0.0f);

  const float tickedAtEnd = ticked;
  world.Step(10);
  EXPECT_EQ(completed, 1);
  EXPECT_FLOAT_EQ(ticked, tickedAtEnd);
  EXPECT_GE(tickedAtEnd, 0.1f);
  // The overshoot stays under one frame, so the timer ended on the first tick that reached its
  // length.
  EXPECT_LT(tickedAtEnd, 0.1f + kFrame);
}

TEST_F(TimerTest, RestartFromCompletionGetsAFreshCountAndAnEmptyList) {
  Timer timer(0.05f);
  int first = 0;
  int addedInside = 0;
  timer.OnComplete().Add([&] {
    ++first;
    // Restarts while the completion list is still being run. The new count must survive the end of
    // the old run, though the list is emptied afterwards.
    timer.Start();
    timer.OnComplete().Add([&] { ++addedInside; });  // cleared with the rest
  });

  timer.Start();
  // One frame to be listed and three ticks to reach 0.05; the last frames belong to the second
  // run, which is still short of its end.
  world.Step(6);
  EXPECT_EQ(first, 1);
  EXPECT_TRUE(timer.IsRunning());
  EXPECT_LT(timer.CurrentValue(), 0.05f);
  EXPECT_TRUE(timer.OnComplete().Empty());

  // Long enough for the second run to finish, which must call nothing because its list is empty.
  world.Step(20);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(addedInside, 0);
}

TEST_F(TimerTest, RegistrationCountsFollowStartsAndStops) {
  struct Case {
    const char* name;
    int starts;
    bool stopAfter;
    int ticksPerFrame;
  };
  const Case cases[] = {{"started and stopped in one frame", 1, true, 0},
                        {"started twice", 2, false, 2},
                        {"started once", 1, false, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Far longer than the few frames stepped, so the timer cannot complete and disturb the counts.
    Timer timer(100.0f);
    int ticks = 0;
    timer.OnTick().Add([&](float) { ++ticks; });
    for (int i = 0; i < c.starts; ++i) timer.Start();
    if (c.stopAfter) {
      timer.Stop();
      timer.Resume();  // even running, an unlisted timer is never called
    }
    world.Step();
    // The step before applied the queued starts and stops; only the next full frame is counted.
    ticks = 0;
    world.Step();
    EXPECT_EQ(ticks, c.ticksPerFrame);
    timer.Stop();
    // Each start added its own listing, so each needs its own stop. The step after this applies
    // them before the timer goes out of scope.
    for (int i = 1; i < c.starts; ++i) timer.Stop();
    world.Step();
  }
}

TEST_F(TimerTest, PauseKeepsTheCountAndCompleteEndsEvenWhenPaused) {
  Timer timer(1.0f);
  int completed = 0;
  timer.OnComplete().Add([&] { ++completed; });
  timer.Start();
  world.Step(4);
  timer.Pause();
  const float counted = timer.CurrentValue();
  // The timer stays listed while paused, but these five frames must add nothing.
  world.Step(5);
  EXPECT_FLOAT_EQ(timer.CurrentValue(), counted);

  timer.Resume();
  world.Step();
  EXPECT_GT(timer.CurrentValue(), counted);

  timer.Pause();
  // Ends the timer by hand: the callback runs at once, although the timer is paused and far from
  // one second.
  timer.Complete();
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(timer.IsRunning());
}

TEST_F(TimerTest, ScaledTimerHoldsAtScaleZeroUnscaledRunsOn) {
  world.GetTime().SetTimeScale(0.0f);
  Timer scaled(0.1f);
  UnscaledTimer real(0.1f);
  bool scaledDone = false;
  bool realDone = false;
  scaled.OnComplete().Add([&] { scaledDone = true; });
  real.OnComplete().Add([&] { realDone = true; });
  scaled.Start();
  real.Start();

  // Nine ticks after listing are 0.15 seconds of real time, past the 0.1 of the unscaled timer,
  // while the scaled one receives deltas of 0.
  world.Step(10);

  EXPECT_TRUE(realDone);
  EXPECT_FALSE(scaledDone);
  EXPECT_FLOAT_EQ(scaled.CurrentValue(), 0.0f);
}

TEST_F(TimerTest, TimerOfADestroyedOwnerGoesQuiet) {
  engine::SceneObject& owner = world.GetWorld().CreateObject("Owner");
  // Passing an owner ties the timer's events to that object's life.
  UnscaledTimer timer(0.05f, &owner);
  int events = 0;
  timer.OnTick().Add([&](float) { ++events; });
  timer.OnComplete().Add([&] { ++events; });
  timer.Start();
  world.GetWorld().Destroy(owner);  // gone at the end of the next frame, before the first tick
  world.Step(10);

  EXPECT_EQ(events, 0);
  EXPECT_FALSE(timer.IsRunning());
  // Even an explicit Complete stays silent once the owner is gone.
  timer.Complete();
  EXPECT_EQ(events, 0);
}

TEST_F(TimerTest, TimerDestroyedWhileListedLeavesTheUpdater) {
  auto timer = std::make_unique<Timer>(1.0f);
  auto pending = std::make_unique<UnscaledTimer>(1.0f);
  timer->Start();
  world.Step(2);
  pending->Start();  // not listed yet
  // One timer is in the updater's list and the other still in its queue of additions, so
  // destruction has to clear both places.
  timer.reset();
  pending.reset();
  world.Step(3);  // would touch freed memory if either were still held
  SUCCEED();
}

}  // namespace
