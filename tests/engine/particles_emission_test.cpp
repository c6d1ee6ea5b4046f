/*
 * Steps an emitter by hand and checks how many particles are born, how long they live and when the
 * emitter counts as playing or alive. Each test fills in settings, gets an emitter from the
 * fixture, advances it with Simulate or SimulateFrames, and compares the results with figures
 * worked out beforehand. Both calls take a span rather than a point in time, so state builds up
 * from one call to the next within a test.
 */
#include <limits>
#include <vector>

#include "particles_test_world.h"

namespace {

using engine::FloatRange;
using engine::ParticleBurst;
using engine::ParticleSettings;
using particles_test::ParticlesTest;
using particles_test::SimulateFrames;
using particles_test::Still;
using testing_support::ScopedLogCapture;

// A lifetime of 100 s outlasts the spans run with these settings, so nothing dies and the live
// count equals the number emitted so far.
ParticleSettings LongLived(ParticleSettings s = Still()) {
  s.startLifetime = FloatRange::Constant(100.0f);
  return s;
}

TEST_F(ParticlesTest, RateTimesTimeIsTheCount) {
  struct Case {
    const char* name;
    float rate;
    double seconds;
    size_t expected;
  };
  const std::vector<Case> cases = {
      {"ten a second", 10.0f, 1.05, 10},
      {"fifty a second for half a second", 50.0f, 0.51, 25},
      {"rate below one frame's worth", 3.0f, 1.0 / 60.0, 0},
      {"no rate", 0.0f, 2.0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ParticleSettings s = LongLived();
    // Still lasts only 1 s, and the first case runs for 1.05 s. Fractions of a particle do not
    // count: 10 a second for 1.05 s is 10.5, giving 10, and 50 a second for 0.51 s is 25.5, giving
    // 25.
    s.duration = 10.0f;
    s.rateOverTime = c.rate;
    engine::ParticleSystem& framed = Emitter(s);
    SimulateFrames(framed, c.seconds);
    EXPECT_EQ(framed.ParticleCount(), c.expected);
    // One long step owes the same particles as many short ones.
    engine::ParticleSystem& single = Emitter(s);
    single.Simulate(static_cast<float>(c.seconds));
    EXPECT_EQ(single.ParticleCount(), c.expected);
  }
}

TEST_F(ParticlesTest, BurstsFireEachRepeatOncePerCycle) {
  struct Checkpoint {
    double at;  // seconds since Play
    size_t count;
  };
  struct Case {
    const char* name;
    std::vector<ParticleBurst> bursts;
    bool looping;
    std::vector<Checkpoint> checkpoints;
  };
  // A burst reads as time, count, repeats, interval. Three repeats of 5 at 0.2 s apart fire at 0,
  // 0.2 and 0.4 s, hence 5, 10, then 15 for the rest of the cycle. A burst placed exactly at the 1
  // s duration lies outside the cycle and is not carried into the next one.
  const std::vector<Case> cases = {
      {"at the start", {{0.0f, 30, 1, 0.01f}}, false, {{0.02, 30}, {0.9, 30}}},
      {"later in the cycle", {{0.5f, 7, 1, 0.01f}}, false, {{0.45, 0}, {0.55, 7}, {2.0, 7}}},
      {"three repeats", {{0.0f, 5, 3, 0.2f}}, false, {{0.1, 5}, {0.3, 10}, {0.5, 15}, {0.95, 15}}},
      {"two bursts", {{0.0f, 2, 1, 0.01f}, {0.25f, 3, 1, 0.01f}}, false, {{0.1, 2}, {0.3, 5}}},
      {"again each loop", {{0.0f, 4, 1, 0.01f}}, true, {{0.5, 4}, {1.5, 8}, {2.5, 12}}},
      {"at the duration never", {{1.0f, 9, 1, 0.01f}}, true, {{1.5, 0}, {2.5, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ParticleSettings s = LongLived();
    s.bursts = c.bursts;
    s.looping = c.looping;
    engine::ParticleSystem& emitter = Emitter(s);
    double now = 0.0;
    for (const Checkpoint& checkpoint : c.checkpoints) {
      SCOPED_TRACE(checkpoint.at);
      // Checkpoints hold absolute times, so only the difference is stepped. They must be listed in
      // rising order: a negative span would run no step at all.
      SimulateFrames(emitter, checkpoint.at - now);
      now = checkpoint.at;
      EXPECT_EQ(emitter.ParticleCount(), checkpoint.count);
    }
  }
}

TEST_F(ParticlesTest, MaxParticlesCapsTheLiveCount) {
  ParticleSettings s = Still();
  s.looping = true;
  s.maxParticles = 20;
  s.startLifetime = FloatRange::Constant(0.5f);
  s.bursts = {{0.0f, 50, 1, 0.01f}};
  engine::ParticleSystem& emitter = Emitter(s);

  // The three steps end at 0.1, 0.6 and 1.1 s. The first 20 die at 0.5 s, and the next burst is
  // due at 1 s, so the middle check falls where the pool must be empty.
  emitter.Simulate(0.1f);
  EXPECT_EQ(emitter.ParticleCount(), 20u);
  // What did not fit is dropped, not queued for later.
  emitter.Simulate(0.5f);
  EXPECT_EQ(emitter.ParticleCount(), 0u);
  // Room again once they have died: the next cycle's burst fills the pool.
  emitter.Simulate(0.5f);
  EXPECT_EQ(emitter.ParticleCount(), 20u);

  // Shrinking the pool mid-run keeps the particles that fit.
  s.maxParticles = 8;
  emitter.SetSettings(s);
  EXPECT_EQ(emitter.ParticleCount(), 8u);
  EXPECT_EQ(emitter.Positions().size(), 8u);
}

TEST_F(ParticlesTest, ParticlesDieAtTheEndOfTheirLifetime) {
  ParticleSettings s = Still();
  s.startLifetime = FloatRange::Constant(0.5f);
  s.bursts = {{0.0f, 10, 1, 0.01f}};
  engine::ParticleSystem& emitter = Emitter(s);
  emitter.Simulate(0.49f);
  EXPECT_EQ(emitter.ParticleCount(), 10u);
  emitter.Simulate(0.02f);
  EXPECT_EQ(emitter.ParticleCount(), 0u);
}

TEST_F(ParticlesTest, OneShotEndsAfterDurationAndLifetimeLoopingKeepsGoing) {
  struct Case {
    const char* name;
    bool looping;
    bool playingAfterDuration;
    bool aliveAfterLastDeath;
  };
  const std::vector<Case> cases = {
      {"one shot", false, false, false},
      {"looping", true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ParticleSettings s = Still();
    s.looping = c.looping;
    s.duration = 1.0f;
    s.startLifetime = FloatRange::Constant(0.5f);
    s.rateOverTime = 20.0f;
    engine::ParticleSystem& emitter = Emitter(s);
    EXPECT_TRUE(emitter.IsPlaying());

    // At 1.05 s the one-shot has stopped emitting, but particles born after 0.55 s are still
    // within their 0.5 s life, so IsPlaying and IsAlive must differ here. The last birth comes no
    // later than 1 s, so by 1.55 s none is left.
    SimulateFrames(emitter, 1.05);
    EXPECT_EQ(emitter.IsPlaying(), c.playingAfterDuration);
    EXPECT_TRUE(emitter.IsAlive());
    EXPECT_GT(emitter.ParticleCount(), 0u);

    SimulateFrames(emitter, 0.5);  // 1.55 s: past duration + lifetime
    EXPECT_EQ(emitter.IsAlive(), c.aliveAfterLastDeath);
    EXPECT_EQ(emitter.ParticleCount() > 0, c.aliveAfterLastDeath);
  }
}

TEST_F(ParticlesTest, StopLetsParticlesLiveOutClearRemovesThem) {
  ParticleSettings s = Still();
  s.looping = true;
  s.rateOverTime = 20.0f;
  s.startLifetime = FloatRange::Constant(0.5f);
  s.bursts = {{0.0f, 3, 1, 0.01f}};
  engine::ParticleSystem& emitter = Emitter(s);
  SimulateFrames(emitter, 0.3);
  const size_t before = emitter.ParticleCount();
  ASSERT_GT(before, 3u);

  emitter.Stop();
  EXPECT_FALSE(emitter.IsPlaying());
  EXPECT_TRUE(emitter.IsAlive());
  EXPECT_EQ(emitter.ParticleCount(), before);
  SimulateFrames(emitter, 0.1);
  EXPECT_LE(emitter.ParticleCount(), before);  // none new
  SimulateFrames(emitter, 0.5);
  EXPECT_EQ(emitter.ParticleCount(), 0u);
  EXPECT_FALSE(emitter.IsAlive());

  // Play after Stop starts a fresh cycle: the burst at 0 fires again.
  emitter.Play();
  EXPECT_EQ(emitter.Time(), 0.0f);
  // At 20 a second, 0.01 s owes only 0.2 of a particle, so the 3 counted are the burst alone.
  emitter.Simulate(0.01f);
  EXPECT_EQ(emitter.ParticleCount(), 3u);

  // Clear empties the pool and leaves it emitting.
  SimulateFrames(emitter, 0.3);
  emitter.Clear();
  EXPECT_EQ(emitter.ParticleCount(), 0u);
  EXPECT_TRUE(emitter.IsPlaying());
  // The clock goes from about 0.31 to 0.51 s, short of the next cycle, so new particles here can
  // only come from the rate and not from the burst at 0.
  SimulateFrames(emitter, 0.2);
  EXPECT_GT(emitter.ParticleCount(), 0u);

  // Play while playing changes nothing.
  const float time = emitter.Time();
  emitter.Play();
  EXPECT_EQ(emitter.Time(), time);
}

TEST_F(ParticlesTest, StartDelayHoldsBackTheFirstCycle) {
  ParticleSettings s = LongLived();
  s.startDelay = FloatRange::Constant(0.5f);
  s.bursts = {{0.0f, 6, 1, 0.01f}};
  engine::ParticleSystem& emitter = Emitter(s);
  SimulateFrames(emitter, 0.45);
  EXPECT_EQ(emitter.ParticleCount(), 0u);
  // During the delay there are no particles, yet the emitter must report itself alive, or a caller
  // that tidies away finished effects by IsAlive would drop it before it began.
  EXPECT_TRUE(emitter.IsPlaying());
  EXPECT_TRUE(emitter.IsAlive());
  SimulateFrames(emitter, 0.1);
  EXPECT_EQ(emitter.ParticleCount(), 6u);
  // The cycle's clock starts after the delay.
  EXPECT_NEAR(emitter.Time(), 0.05f, 1e-4f);
}

// A resumed app or Simulate(60) must not walk every cycle it missed, and must
// come out where a frame-by-frame run would be.
TEST_F(ParticlesTest, LongStepLandsInTheRightCycle) {
  ParticleSettings s = Still();
  s.looping = true;
  s.duration = 1.0f;
  s.startLifetime = FloatRange::Constant(0.3f);
  s.rateOverTime = 10.0f;
  s.bursts = {{0.5f, 4, 1, 0.01f}};
  engine::ParticleSystem& emitter = Emitter(s);

  // This covers 30 whole cycles and 0.7 s of the next. With a 0.3 s life only births after 30.4 s
  // survive: the burst of 4, plus two or three from the rate, depending on how births at the edges
  // round.
  emitter.Simulate(30.7f);
  EXPECT_NEAR(emitter.Time(), 0.7f, 1e-3f);
  // The burst at 30.5 s is 0.2 s old; the rate leaves 0.3 s worth alive.
  EXPECT_GE(emitter.ParticleCount(), 4u + 2u);
  EXPECT_LE(emitter.ParticleCount(), 4u + 3u);

  ParticleSettings once = s;
  once.looping = false;
  engine::ParticleSystem& oneShot = Emitter(once);
  oneShot.Simulate(1e6f);
  EXPECT_FALSE(oneShot.IsAlive());
}

TEST_F(ParticlesTest, SimulateRefusesTimeThatIsNotANumberOrNegative) {
  ParticleSettings s = LongLived();
  s.rateOverTime = 30.0f;
  s.duration = 10.0f;
  engine::ParticleSystem& emitter = Emitter(s);
  emitter.Simulate(0.5f);
  const size_t count = emitter.ParticleCount();
  for (float bad : {-1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
    SCOPED_TRACE(bad);
    // A fresh capture for each value ties the single expected error to this call. Count and clock
    // must stay as they were at 0.5 s, which also lets the loop reuse one emitter.
    ScopedLogCapture log;
    emitter.Simulate(bad);
    EXPECT_EQ(log.Errors(), 1);
    EXPECT_TRUE(log.Contains("ParticleSystem on 'Emitter': Simulate needs a finite, non-negative number of seconds"));
    EXPECT_EQ(emitter.ParticleCount(), count);
    EXPECT_NEAR(emitter.Time(), 0.5f, 1e-5f);
  }
}

}  // namespace
