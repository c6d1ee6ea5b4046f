/*
 * Drives an engine with a hand-set clock and checks how real frame lengths become scaled time and
 * fixed steps. A small engine system registered by the rig counts the steps in a frame and notes
 * what Time reports inside one; after each frame the tests compare that count with a table. Other
 * tests check clamping and scaling of the frame length, and how Time treats zero, negative and
 * non-finite settings.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/scene/scene.h"
#include "support/test_world.h"

namespace {

// Counts the fixed steps of each frame, and what DeltaTime reads inside one.
class FixedStepCounter : public engine::EngineSystem {
 public:
  explicit FixedStepCounter(engine::Time& time) : time_(time) {}
  // Zeroes the count at the start of a frame. The per-frame numbers depend on input being
  // processed before the fixed steps.
  void ProcessInput() override { steps = 0; }
  void FixedStep(float seconds) override {
    ++steps;
    // These readings keep the values of the last step after the frame ends, so a test can look at
    // them from outside.
    stepSeconds = seconds;
    deltaInStep = time_.DeltaTime();
    inFixedStep = time_.InFixedStep();
  }
  int steps = 0;
  float stepSeconds = 0;
  float deltaInStep = 0;
  bool inFixedStep = false;

 private:
  engine::Time& time_;
};

// Member order matters: the counter takes its Time from the world, so the world must be
// constructed first and destroyed last. The destructor unregisters the counter while both are
// still alive.
struct Rig {
  testing_support::TestWorld world;
  FixedStepCounter counter{world.GetTime()};
  explicit Rig(double frameSeconds) {
    world.GetClock().SetStep(frameSeconds);
    world.GetEngine().AddSystem(counter);
    world.Step();  // the first frame has no length
  }
  ~Rig() { world.GetEngine().RemoveSystem(counter); }
  // Runs the given number of frames and notes the step count after each, before the next frame
  // resets it.
  std::vector<int> StepsPerFrame(int frames) {
    std::vector<int> counts;
    for (int i = 0; i < frames; ++i) {
      world.Step();
      counts.push_back(counter.steps);
    }
    return counts;
  }
};

TEST(TimeFixedStep, StepsPerFrameFollowScaledTime) {
  struct Case {
    const char* name;
    double frame;  // seconds, real
    float timeScale;
    float fixedStep;  // seconds, scaled
    std::vector<int> perFrame;
  };
  // Steps come from scaled time that adds up across frames. At half speed a 0.02 s frame adds 0.01
  // s, so a 0.02 s step falls due every second frame. The capped case has room for 12 steps in
  // 0.25 s but runs 8; the rest is dropped, not carried over. Step lengths of zero or less run no
  // steps.
  const Case cases[] = {
      {"one per frame", 0.02, 1.0f, 0.02f, {1, 1, 1, 1}},
      {"half speed: every other frame", 0.02, 0.5f, 0.02f, {0, 1, 0, 1}},
      {"double speed: two per frame", 0.02, 2.0f, 0.02f, {2, 2, 2, 2}},
      {"short step: five per frame", 0.1, 1.0f, 0.02f, {5, 5, 5, 5}},
      {"long step: one every fourth frame", 0.02, 1.0f, 0.08f, {0, 0, 0, 1, 0, 0, 0, 1}},
      {"catch-up is capped and the backlog dropped", 0.25, 1.0f, 0.02f, {8, 8, 8}},
      {"frozen", 0.02, 0.0f, 0.02f, {0, 0, 0, 0}},
      {"no step of zero length", 0.02, 1.0f, 0.0f, {0, 0, 0}},
      {"no step of negative length", 0.02, 1.0f, -0.02f, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig rig(c.frame);
    // Set after the rig has used up the frame without length, so the first counted frame is
    // already a full one under the new settings.
    rig.world.GetTime().SetTimeScale(c.timeScale);
    rig.world.GetTime().SetFixedDeltaTime(c.fixedStep);
    EXPECT_EQ(rig.StepsPerFrame(static_cast<int>(c.perFrame.size())), c.perFrame);
  }
}

TEST(TimeFixedStep, SlowMotionStepsAtTheScaledRate) {
  Rig rig(1.0 / 60.0);
  rig.world.GetTime().SetTimeScale(0.05f);
  int total = 0;
  for (int count : rig.StepsPerFrame(250)) {
    // A step falls due about once in 24 frames, so two in one frame would mean time was counted
    // twice.
    EXPECT_LE(count, 1);
    total += count;
  }
  // The sum is about 0.208 s, or 10.4 steps. The spare 0.4 keeps rounding in the many small
  // additions from changing the total.
  EXPECT_EQ(total, 10);  // 250 frames of 1/1200 s scaled, steps of 0.02 s
  // Slow motion makes steps rarer, not shorter: the system still receives the full 0.02 s.
  EXPECT_FLOAT_EQ(rig.counter.stepSeconds, 0.02f);
}

TEST(TimeFixedStep, InsideAStepDeltaTimeReadsTheStep) {
  Rig rig(0.1);
  rig.world.GetTime().SetFixedDeltaTime(0.05f);
  rig.world.Step();
  EXPECT_TRUE(rig.counter.inFixedStep);
  // The 0.1 s frame runs 0.05 s steps, and DeltaTime switches to the step's length inside them.
  // Once the frame is over it must read 0.1 again, as checked below.
  EXPECT_FLOAT_EQ(rig.counter.deltaInStep, 0.05f);
  EXPECT_FALSE(rig.world.GetTime().InFixedStep());
  EXPECT_FLOAT_EQ(rig.world.GetTime().DeltaTime(), 0.1f);
}

TEST(TimeFixedStep, TurningStepsBackOnDoesNotCatchUpTheTimeWithout) {
  Rig rig(0.02);
  engine::Time& time = rig.world.GetTime();
  time.SetFixedDeltaTime(0.0f);
  // Ten frames of 0.02 s pass with steps off. Had that time been saved up, the first frame after
  // switching back on would run a burst instead of one step.
  EXPECT_EQ(rig.StepsPerFrame(10), std::vector<int>(10, 0));
  time.SetFixedDeltaTime(0.02f);
  EXPECT_EQ(rig.StepsPerFrame(2), (std::vector<int>{1, 1}));
}

TEST(TimeFixedStep, NonFiniteStepIsIgnored) {
  Rig rig(0.02);
  engine::Time& time = rig.world.GetTime();
  time.SetFixedDeltaTime(0.02f);
  for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
    time.SetFixedDeltaTime(bad);
    EXPECT_FLOAT_EQ(time.FixedDeltaTime(), 0.02f);
  }
  // Shows that the refused values also left the stepping itself undisturbed, not just the reported
  // setting.
  EXPECT_EQ(rig.StepsPerFrame(3), (std::vector<int>{1, 1, 1}));
}

TEST(TimeFrame, LongFramesAreClampedBeforeScaling) {
  struct Case {
    const char* name;
    double frame;  // seconds, real
    float timeScale;
    float maximum;
    float unscaled;
    float scaled;
  };
  // The third case fixes the order: 1.0 s is clamped to 0.1 and then halved to 0.05. Scaling first
  // would give 0.5, clamped to 0.1.
  const Case cases[] = {
      {"short frame untouched", 0.02, 1.0f, 0.1f, 0.02f, 0.02f},
      {"long frame clamped", 1.0, 1.0f, 0.1f, 0.1f, 0.1f},
      {"clamped, then scaled", 1.0, 0.5f, 0.1f, 0.1f, 0.05f},
      {"frozen", 1.0, 0.0f, 0.1f, 0.1f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::TestWorld world;
    engine::Time& time = world.GetTime();
    time.SetMaximumDeltaTime(c.maximum);
    time.SetTimeScale(c.timeScale);
    world.GetClock().SetStep(c.frame);
    // The first frame has no length, so scaled time since the start equals one frame's worth,
    // while real time has advanced by two clock steps.
    world.Step(2);
    EXPECT_FLOAT_EQ(time.UnscaledDeltaTime(), c.unscaled);
    EXPECT_FLOAT_EQ(time.DeltaTime(), c.scaled);
    EXPECT_NEAR(time.TimeSinceStart(), c.scaled, 1e-6);
    EXPECT_NEAR(time.RealtimeSinceStartup(), 2 * c.frame, 1e-9) << "real time is never clamped";
    EXPECT_EQ(time.FrameCount(), 2);
  }
}

TEST(TimeFrame, MaximumDeltaTimeKeepsTheLastGoodValue) {
  engine::Time time;
  struct Step {
    float value;
    float expected;
  };
  // The rows run in order on one Time object, so the refused values expect the 0.1 set by the
  // first row. The last row shows that a good value is still accepted afterwards.
  const Step steps[] = {
      {0.1f, 0.1f},
      {0.0f, 0.1f},
      {-1.0f, 0.1f},
      {std::numeric_limits<float>::quiet_NaN(), 0.1f},
      {std::numeric_limits<float>::infinity(), 0.1f},
      {0.05f, 0.05f},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.value);
    time.SetMaximumDeltaTime(s.value);
    EXPECT_FLOAT_EQ(time.MaximumDeltaTime(), s.expected);
  }
}

TEST(TimeFrame, InvalidTimeScaleStopsTime) {
  engine::Time time;
  for (float bad : {-1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
    SCOPED_TRACE(bad);
    // Back to 1 before each bad value, so the 0 read below cannot be left over from the previous
    // pass.
    time.SetTimeScale(1.0f);
    time.SetTimeScale(bad);
    EXPECT_EQ(time.TimeScale(), 0.0f);
  }
}

}  // namespace
