/*
 * Pins down when callbacks handed to the delay manager run, by stepping a test world frame by
 * frame and comparing frame counts or flags. Delays counted in frames, in scaled time and in real
 * time are covered, along with stopping them, tying them to an owner, callbacks that throw and
 * coroutines. The tests share a fixture that is built anew for each one, and time moves only when
 * a test calls Step.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "core/delay_manager.h"
#include "support/log_capture.h"
#include "support/test_world.h"

namespace {

class DelayTest : public ::testing::Test {
 protected:
  int64_t Frame() { return world.GetTime().FrameCount(); }
  DelayManager& Delays() { return DelayManager::Instance(); }

  testing_support::TestWorld world;
  std::vector<int64_t> firedAt;  // frame counts at which callbacks ran
  // Notes the frame in which the callback runs, not the one in which it was requested. It captures
  // the fixture, so it must not run after the test has ended.
  DelayManager::Callback Record() {
    return [this] { firedAt.push_back(Frame()); };
  }
};

TEST_F(DelayTest, FrameCountedDelays) {
  struct Case {
    const char* name;
    int frames;
    int64_t expectedAfter;  // frames after the call; 0: inside the call
  };
  const Case cases[] = {{"zero runs inside the call", 0, 0},
                        {"negative runs inside the call", -3, 0},
                        {"one", 1, 1},
                        {"two", 2, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    firedAt.clear();
    const int64_t start = Frame();
    Delays().ExecuteInNFrames(c.frames, Record());
    if (c.expectedAfter == 0) {
      EXPECT_EQ(firedAt, std::vector<int64_t>{start});
      continue;
    }
    // Stops one frame short of the due one to prove nothing runs early: for "two" that is Step(1),
    // an empty list, then one more step to reach start + 2.
    world.Step(static_cast<int>(c.expectedAfter) - 1);
    EXPECT_TRUE(firedAt.empty());
    world.Step();
    EXPECT_EQ(firedAt, std::vector<int64_t>{start + c.expectedAfter});
  }
}

TEST_F(DelayTest, OneFrameAndEndOfFrame) {
  const int64_t start = Frame();
  Delays().ExecuteInOneFrame([this] {
    firedAt.push_back(Frame());
    // Asked during a frame: runs at that same frame's end.
    Delays().ExecuteInEndOnFrame(Record());
  });
  world.Step();
  // Only one frame was stepped, so a nested callback put off to the next frame would leave a
  // single entry here.
  EXPECT_EQ(firedAt, (std::vector<int64_t>{start + 1, start + 1}));
}

TEST_F(DelayTest, ScaledDelayWaitsForTheScaleRealDelayDoesNot) {
  world.GetTime().SetTimeScale(0.0f);
  bool scaled = false;
  bool real = false;
  Delays().ExecuteInTime(0.1f, [&] { scaled = true; });
  Delays().ExecuteInTimeUnscaled(0.1f, [&] { real = true; });

  // The 0.1 s delay is checked on both sides, not yet after 5 frames and done after 7, so the test
  // does not hang on the exact frame.
  world.Step(5);
  EXPECT_FALSE(real);
  world.Step(2);
  EXPECT_TRUE(real);
  world.Step(60);
  EXPECT_FALSE(scaled);

  world.GetTime().SetTimeScale(1.0f);
  // No scaled time passed during the 67 frames at scale 0, so the full 0.1 s is still to wait.
  world.Step(5);
  EXPECT_FALSE(scaled);
  world.Step(2);
  EXPECT_TRUE(scaled);
}

TEST_F(DelayTest, StoppedDelayNeverRunsAndStrayHandlesAreIgnored) {
  bool cancelled = false;
  int ran = 0;
  const engine::RoutineHandle pending = Delays().ExecuteInOneFrame([&] { cancelled = true; });
  // Zero frames runs the callback inside the call, so this handle belongs to a delay already over;
  // stopping it must neither fail nor undo the count.
  const engine::RoutineHandle done = Delays().ExecuteInNFrames(0, [&] { ++ran; });

  Delays().StopExecuter(pending);
  Delays().StopExecuter(done);
  Delays().StopExecuter({});
  world.Step(3);

  EXPECT_FALSE(cancelled);
  EXPECT_EQ(ran, 1);
}

TEST_F(DelayTest, MissingCallbackIsAllowed) {
  Delays().ExecuteInOneFrame({});
  // Takes the path that runs inside the call, while the line before takes the delayed one.
  Delays().ExecuteInNFrames(0, {});
  world.Step(2);
  SUCCEED();
}

TEST_F(DelayTest, DelayOfADestroyedOwnerDoesNotRun) {
  engine::SceneObject& owner = world.GetWorld().CreateObject("Owner");
  auto& component = owner.AddComponent<engine::Component>();
  int ownerCalls = 0;
  int keptCalls = 0;
  Delays().ExecuteInTime(0.05f, [&] { ++ownerCalls; }, &component);
  Delays().ExecuteInTimeUnscaled(0.05f, [&] { ++ownerCalls; }, &owner);
  // The control: its owner stays alive, so its call proves that 10 frames are enough and the other
  // two were really dropped.
  Delays().ExecuteInTime(0.05f, [&] { ++keptCalls; }, &Delays());

  world.GetWorld().Destroy(owner);
  world.Step(10);

  EXPECT_EQ(ownerCalls, 0);
  EXPECT_EQ(keptCalls, 1);
}

TEST_F(DelayTest, ThrowingCallbackEndsOnlyItsOwnDelay) {
  testing_support::ScopedLogCapture log;
  bool other = false;
  // Requested first and due in the same frame as the second, so the exception must be caught per
  // callback for the other to run.
  Delays().ExecuteInOneFrame([] { throw std::runtime_error("boom"); });
  Delays().ExecuteInOneFrame([&] { other = true; });
  world.Step();
  EXPECT_TRUE(other);
  EXPECT_TRUE(log.Contains("boom"));
}

TEST_F(DelayTest, RoutinesRunOnTheManager) {
  std::vector<int> steps;
  // The closure has to stay alive as a named variable: a coroutine lambda reaches its captures
  // through the closure object, not through a copy in its frame, so calling a temporary lambda
  // would leave steps dangling after the first co_await.
  auto routine = [&]() -> engine::Routine {
    steps.push_back(1);
    co_await engine::NextFrame{};
    steps.push_back(2);
  };
  Delays().ExecuteRoutine(routine());
  // The part before the first co_await has already run, without any frame being stepped.
  EXPECT_EQ(steps, std::vector<int>{1});
  world.Step();
  EXPECT_EQ(steps, (std::vector<int>{1, 2}));
}

}  // namespace
