/*
 * Checks how a tween's value develops over time: the kinds it can move, the clock it follows,
 * easing, delay, loops, pausing, ending early and bad input. A test starts a tween on a captured
 * variable, steps a world at 1/60 s a frame and compares that variable and the callback counters
 * with numbers worked out by hand. TweenTo reads its start through a getter, while TweenFromTo is
 * given it. Checks at the end of a tween usually step one frame more than the duration needs, so
 * rounding in the summed deltas does not matter.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "engine/animation/animation_curve.h"
#include "engine/tween/tween.h"
#include "support/log_capture.h"
#include "tween_expect.h"

namespace {

using engine::Ease;
using engine::LoopType;
using engine::TweenHandle;
using tween_test::ExpectNear;

// For tests with a single scenario. Tables of cases use plain TEST with a world per row, because
// time scale and leftover tweens would carry over.
class TweenValues : public tween_test::TweenTest {};

struct ClockCase {
  const char* name;
  bool realTime;
  float timeScale;
};

// Progress of a linear 1 s tween after `frames` frames.
float ExpectedProgress(const ClockCase& c, int frames) {
  const float rate = c.realTime ? 1.0f : c.timeScale;
  return std::min(1.0f, frames * tween_test::kFrame * rate);
}

template <class T>
void RunValueKind(const ClockCase& c, T from, T to) {
  testing_support::TestWorld world;
  world.Step();
  world.GetTime().SetTimeScale(c.timeScale);
  T value = from;
  int completions = 0;
  // The getter returns the variable that the setter writes, and since it holds from at this point,
  // the tween starts there.
  engine::TweenTo([&] { return value; }, [&](T v) { value = v; }, to, 1.0f)
      .SetEase(Ease::Linear)
      .SetRealTime(c.realTime)
      .OnComplete([&] { ++completions; });

  world.Step(30);
  ExpectNear(value, engine::Interpolate(from, to, ExpectedProgress(c, 30)));
  world.Step(31);
  const float progress = ExpectedProgress(c, 61);
  ExpectNear(value, engine::Interpolate(from, to, progress));
  // Frozen and slowed tweens on the scaled clock are still under way after 61 frames and must not
  // have completed.
  EXPECT_EQ(completions, progress >= 1.0f ? 1 : 0);
}

TEST(TweenValueCases, EveryKindMovesOnItsClock) {
  const ClockCase cases[] = {
      {"scaled, scale 1", false, 1.0f},  {"real, scale 1", true, 1.0f},
      {"scaled, frozen", false, 0.0f},   {"real, frozen", true, 0.0f},
      {"scaled, slow motion", false, 0.05f}, {"real, slow motion", true, 0.05f},
  };
  const glm::quat turned = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1));
  for (const ClockCase& c : cases) {
    SCOPED_TRACE(c.name);
    { SCOPED_TRACE("float"); RunValueKind(c, 2.0f, -6.0f); }
    { SCOPED_TRACE("int"); RunValueKind(c, 0, 100); }
    { SCOPED_TRACE("vec2"); RunValueKind(c, glm::vec2(0, 1), glm::vec2(4, -3)); }
    { SCOPED_TRACE("vec3"); RunValueKind(c, glm::vec3(1, 2, 3), glm::vec3(-1, 0, 9)); }
    { SCOPED_TRACE("colour"); RunValueKind(c, glm::vec4(1, 0, 0, 1), glm::vec4(0, 0, 1, 0)); }
    { SCOPED_TRACE("quat"); RunValueKind(c, glm::quat(1, 0, 0, 0), turned); }
  }
}

TEST(TweenValueCases, QuaternionTakesTheShortArcAndIntsRound) {
  // -q is the same rotation as q; the slerp must not swing the long way to reach it.
  const glm::quat start = glm::angleAxis(glm::radians(10.0f), glm::vec3(0, 1, 0));
  const glm::quat end = -glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0));
  // The two rotations are 10 and 30 degrees about the same axis, so halfway along the short arc is
  // 20.
  ExpectNear(engine::Interpolate(start, end, 0.5f), glm::angleAxis(glm::radians(20.0f), glm::vec3(0, 1, 0)));
  EXPECT_EQ(engine::Interpolate(0, 10, 0.44f), 4);
  // 4.6 becoming 5 shows rounding, where cutting off the fraction would give 4.
  EXPECT_EQ(engine::Interpolate(0, 10, 0.46f), 5);
  EXPECT_EQ(engine::Interpolate(10, 0, 0.46f), 5);
}

TEST_F(TweenValues, RealTimeIgnoresAShrunkMaximumFrameDelta) {
  // Slow motion shrinks the maximum frame delta too; a real-time tween must still end on time.
  world.GetTime().SetTimeScale(0.05f);
  // One millisecond is about 6% of a 1/60 s frame, so a real-time tween held to this limit would
  // be nowhere near done after half a second.
  world.GetTime().SetMaximumDeltaTime(0.001f);
  float scale = 0.05f;
  bool done = false;
  // The setter changes the time scale while the tween runs, so the tween feeds back into the
  // scaled clock. Its own pace must not depend on what it writes.
  engine::TweenFromTo(0.05f, 1.0f, [&](float s) { scale = s; world.GetTime().SetTimeScale(s); }, 0.5f)
      .SetRealTime()
      .OnComplete([&] { done = true; });
  world.StepRealSeconds(0.5 + tween_test::kFrame);
  EXPECT_TRUE(done);
  EXPECT_FLOAT_EQ(scale, 1.0f);
  EXPECT_FLOAT_EQ(world.GetTime().TimeScale(), 1.0f);
}

TEST_F(TweenValues, DefaultEaseIsUsedUnlessOneIsChosen) {
  float value = 0.0f;
  engine::TweenFromTo(0.0f, 1.0f, [&](float v) { value = v; }, 1.0f);
  world.Step(30);
  // The default ease is OutQuad, which gives 0.75 at half time, so a linear fallback would fail
  // here.
  EXPECT_NEAR(value, engine::EaseProgress(engine::kDefaultEase, 0.5f), 1e-3f);
}

TEST_F(TweenValues, AuthoredCurveAndFunctionEases) {
  float curved = 0.0f;
  float stepped = 0.0f;
  // The first two numbers of a key are its time and value: the curve peaks at 1 at time 0.5 and
  // ends on 0.5. Scaled to the 0..10 range, that is 10 after 30 frames and 5 at the end.
  engine::AnimationCurve curve({{0.0f, 0.0f, 0.0f, 0.0f}, {0.5f, 1.0f, 0.0f, 0.0f}, {1.0f, 0.5f, 0.0f, 0.0f}});
  engine::TweenFromTo(0.0f, 10.0f, [&](float v) { curved = v; }, 1.0f).SetEase(curve);
  engine::TweenFromTo(0.0f, 10.0f, [&](float v) { stepped = v; }, 1.0f).SetEase([](float t) {
    return t < 0.5f ? 0.0f : 1.0f;
  });
  world.Step(30);
  EXPECT_NEAR(curved, 10.0f, 1e-3f);
  EXPECT_FLOAT_EQ(stepped, 10.0f);
  world.Step(31);
  // The curve's end is the tween's end, even when it is not 1.
  EXPECT_NEAR(curved, 5.0f, 1e-3f);
}

TEST_F(TweenValues, DelayHoldsAndTheStartIsReadWhenItEnds) {
  float value = 0.0f;
  int updates = 0;
  engine::TweenTo([&] { return value; }, [&](float v) { value = v; }, 10.0f, 1.0f)
      .SetEase(Ease::Linear)
      .SetDelay(0.5f)
      .OnUpdate([&] { ++updates; });
  world.Step(15);
  EXPECT_EQ(updates, 0);
  value = 4.0f;  // moved by someone else while the tween waits
  // 15 frames finish the delay and 30 cover half of the tween. Starting from 4, that is 4 + (10 -
  // 4) * 0.5 = 7. Had the start been read at creation, the result would be 5.
  world.Step(15 + 30);
  EXPECT_NEAR(value, 7.0f, 1e-3f);
}

TEST_F(TweenValues, RealTimeDelayRunsWhileFrozen) {
  world.GetTime().SetTimeScale(0.0f);
  float value = 0.0f;
  engine::TweenFromTo(0.0f, 1.0f, [&](float v) { value = v; }, 1.0f)
      .SetEase(Ease::Linear)
      .SetDelay(0.5f)
      .SetRealTime();
  world.Step(60);
  EXPECT_NEAR(value, 0.5f, 1e-3f);
}

TEST(TweenValueCases, LoopsRestartYoyoAndRepeatForever) {
  struct Case {
    const char* name;
    int loops;
    LoopType type;
    int sampleFrames;
    float sampleValue;
    // Counted from the start of the tween, like sampleFrames, so the second Step below takes the
    // difference.
    int endFrames;
    float endValue;
    bool runningAtEnd;
    int completions;
  };
  // At 60 frames a cycle, frame 75 is a quarter into the second cycle: 2.5 when restarting, 7.5
  // when yoyo is on its way back. Frame 135 is a quarter into the third cycle, which runs forwards
  // again. Frame 675 is 11.25 cycles, and cycle index 11 is odd, so an endless yoyo is returning
  // and reads 7.5.
  const Case cases[] = {
      {"restart three times", 3, LoopType::Restart, 75, 2.5f, 181, 10.0f, false, 1},
      {"yoyo there and back", 2, LoopType::Yoyo, 75, 7.5f, 121, 0.0f, false, 1},
      {"yoyo odd count ends at the target", 3, LoopType::Yoyo, 135, 2.5f, 181, 10.0f, false, 1},
      {"forever keeps restarting", -1, LoopType::Restart, 75, 2.5f, 615, 2.5f, true, 0},
      {"forever yoyo", -1, LoopType::Yoyo, 75, 7.5f, 675, 7.5f, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::TestWorld w;
    w.Step();
    float value = 0.0f;
    int completions = 0;
    TweenHandle h = engine::TweenFromTo(0.0f, 10.0f, [&](float v) { value = v; }, 1.0f)
                        .SetEase(Ease::Linear)
                        .SetLoops(c.loops, c.type)
                        .OnComplete([&] { ++completions; });
    w.Step(c.sampleFrames);
    EXPECT_NEAR(value, c.sampleValue, 1e-3f);
    w.Step(c.endFrames - c.sampleFrames);
    EXPECT_NEAR(value, c.endValue, 1e-3f);
    EXPECT_EQ(h.IsRunning(), c.runningAtEnd);
    EXPECT_EQ(completions, c.completions);
  }
}

TEST_F(TweenValues, PauseKeepsThePositionAndResumeContinues) {
  float value = 0.0f;
  TweenHandle h = engine::TweenFromTo(0.0f, 1.0f, [&](float v) { value = v; }, 1.0f).SetEase(Ease::Linear);
  world.Step(15);
  h.Pause();
  EXPECT_TRUE(h.IsPaused());
  // Twice the tween's duration, so time counted during the pause would have finished it. A paused
  // tween still reports that it is running.
  world.Step(120);
  EXPECT_NEAR(value, 0.25f, 1e-3f);
  EXPECT_TRUE(h.IsRunning());
  h.Resume();
  EXPECT_FALSE(h.IsPaused());
  world.Step(15);
  EXPECT_NEAR(value, 0.5f, 1e-3f);
}

TEST_F(TweenValues, KillStopsWhereItIsWithoutCallbacks) {
  float value = 0.0f;
  int completions = 0;
  TweenHandle h = engine::TweenFromTo(0.0f, 1.0f, [&](float v) { value = v; }, 1.0f)
                      .SetEase(Ease::Linear)
                      .OnComplete([&] { ++completions; });
  world.Step(30);
  h.Kill();
  EXPECT_FALSE(h.IsRunning());
  h.Kill();
  // Complete() would write 1 and raise the counter if the handle still reached a tween.
  h.Complete();  // a finished handle does nothing
  world.Step(60);
  EXPECT_NEAR(value, 0.5f, 1e-3f);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(world.GetTweens().ActiveCount(), 0u);
  // A default-constructed handle refers to no tween, and calls on it must do nothing.
  TweenHandle{}.Kill();
  EXPECT_FALSE(TweenHandle{}.IsRunning());
}

TEST(TweenValueCases, CompleteAppliesTheFinalValueAndCallsBackOnce) {
  struct Case {
    const char* name;
    float delay;
    int loops;
    LoopType type;
    int framesBefore;
    float finalValue;
  };
  // Complete() jumps to where the loops would end: the target, or the start for an even yoyo
  // count. An endless tween has no last cycle, so it finishes the current one. After 90 frames a
  // yoyo is 1.5 cycles in and heading back, hence 0.
  const Case cases[] = {
      {"half way", 0.0f, 1, LoopType::Restart, 30, 10.0f},
      {"before it started", 0.0f, 1, LoopType::Restart, 0, 10.0f},
      {"during the delay", 1.0f, 1, LoopType::Restart, 30, 10.0f},
      {"yoyo with an even count ends at the start", 0.0f, 2, LoopType::Yoyo, 30, 0.0f},
      {"endless yoyo on its way back", 0.0f, -1, LoopType::Yoyo, 90, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::TestWorld w;
    w.Step();
    float value = 0.0f;
    int completions = 0;
    int updates = 0;
    TweenHandle h = engine::TweenTo([&] { return value; }, [&](float v) { value = v; }, 10.0f, 1.0f)
                        .SetDelay(c.delay)
                        .SetLoops(c.loops, c.type)
                        .OnUpdate([&] { ++updates; })
                        .OnComplete([&] { ++completions; });
    // With zero frames the tween has never been updated, and in the delay row it is still waiting
    // at frame 30 of 60. Complete() must work from both states.
    w.Step(c.framesBefore);
    const int updatesBefore = updates;
    h.Complete();
    EXPECT_NEAR(value, c.finalValue, 1e-4f);
    EXPECT_EQ(completions, 1);
    // Complete() reports its final write through OnUpdate once, and the second call further down
    // must add nothing.
    EXPECT_EQ(updates, updatesBefore + 1);
    EXPECT_FALSE(h.IsRunning());
    h.Complete();
    w.Step(120);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(updates, updatesBefore + 1);
  }
}

TEST_F(TweenValues, ZeroDurationEndsOnTheNextUpdate) {
  float value = 0.0f;
  int completions = 0;
  engine::TweenFromTo(0.0f, 3.0f, [&](float v) { value = v; }, 0.0f).OnComplete([&] { ++completions; });
  // Even with no duration the tween does not finish inside the creating call, so the caller can
  // still chain OnComplete before it ends.
  EXPECT_EQ(completions, 0);
  world.Step();
  EXPECT_FLOAT_EQ(value, 3.0f);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenValues, EndlessZeroDurationLoopsTakeOneCycleAFrame) {
  float value = 0.0f;
  int updates = 0;
  TweenHandle h = engine::TweenFromTo(0.0f, 1.0f, [&](float v) { value = v; }, 0.0f)
                      .SetLoops(-1, LoopType::Yoyo)
                      .OnUpdate([&] { ++updates; });
  // An endless loop with no duration could never use up a frame's time, so one cycle a frame is
  // what lets the update return. The yoyo therefore alternates between 1 and 0 on successive
  // frames.
  world.Step();
  EXPECT_FLOAT_EQ(value, 1.0f);
  world.Step();
  EXPECT_FLOAT_EQ(value, 0.0f);
  EXPECT_EQ(updates, 2);
  EXPECT_TRUE(h.IsRunning());
}

TEST(TweenValueCases, BadInputIsLoggedOnceAndFallsBackSafely) {
  struct Case {
    const char* name;
    float to;
    float duration;
    float delay;
    int loops;
    // A fragment the error message must contain, so the log names the input that was rejected.
    std::string logged;
    float finalValue;
  };
  const float nan = std::nanf("");
  const Case cases[] = {
      {"negative duration ends at once", 5.0f, -1.0f, 0.0f, 1, "duration", 5.0f},
      {"infinite duration ends at once", 5.0f, INFINITY, 0.0f, 1, "duration", 5.0f},
      {"NaN target holds the value", nan, 0.5f, 0.0f, 1, "not finite", 2.0f},
      {"negative delay is none", 5.0f, 0.5f, -2.0f, 1, "delay", 5.0f},
      {"zero loops plays once", 5.0f, 0.5f, 0.0f, 0, "loop count", 5.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::TestWorld w;
    w.Step();
    // Starts before the tween is made, because bad input may be reported by TweenTo as well as by
    // the chained setters.
    testing_support::ScopedLogCapture log;
    float value = 2.0f;
    int completions = 0;
    TweenHandle h = engine::TweenTo([&] { return value; }, [&](float v) { value = v; }, c.to, c.duration);
    h.SetDelay(c.delay).SetLoops(c.loops).OnComplete([&] { ++completions; });
    // 40 frames outlast the 0.5 s rows. The negative delay has to count as none, and zero loops as
    // one, for the tween to be complete by then.
    w.Step(40);
    EXPECT_EQ(log.Errors(), 1);
    EXPECT_TRUE(log.Contains(c.logged));
    EXPECT_FLOAT_EQ(value, c.finalValue);
    EXPECT_EQ(completions, 1);
  }
}

TEST_F(TweenValues, FaultyCurveKeepsTheCurrentEase) {
  testing_support::ScopedLogCapture log;
  float value = 0.0f;
  // The key times run from 1 back to 0, so the curve is refused and the linear ease set just
  // before stays in force. That is why the value is 0.5 after 30 frames and not the default ease's
  // 0.75.
  engine::AnimationCurve backwards({{1.0f, 0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f, 0.0f}});
  engine::TweenFromTo(0.0f, 1.0f, [&](float v) { value = v; }, 1.0f).SetEase(Ease::Linear).SetEase(backwards);
  engine::TweenFromTo(0.0f, 1.0f, [](float) {}, 1.0f).SetEase(engine::AnimationCurve{});
  world.Step(30);
  // One error for each refused curve, the backwards one and the empty one.
  EXPECT_EQ(log.Errors(), 2);
  EXPECT_TRUE(log.Contains("no keys"));
  EXPECT_NEAR(value, 0.5f, 1e-3f);
}

TEST_F(TweenValues, WithoutATweenSystemNothingStarts) {
  world.GetEngine().SetService<engine::TweenSystem>(nullptr);
  testing_support::ScopedLogCapture log;
  int writes = 0;
  TweenHandle h = engine::TweenFromTo(0.0f, 1.0f, [&](float) { ++writes; }, 0.1f).SetEase(Ease::Linear);
  world.Step(10);
  EXPECT_FALSE(h.IsRunning());
  EXPECT_EQ(writes, 0);
  // The failed start is reported once. Chaining SetEase on the empty handle must not add a second
  // error.
  EXPECT_EQ(log.Errors(), 1);
  EXPECT_TRUE(log.Contains("No tween system"));
}

}  // namespace
