/*
 * Runs emitters through the engine's frame loop instead of stepping them by hand. Enabled emitters
 * enrol in a ParticleWorld, which advances them on each TestWorld step with scaled or unscaled
 * time. The tests cover joining and leaving, time scale, replay from a seed, and emitters whose
 * ParticleWorld is absent or destroyed before them.
 */
#include <vector>

#include "particles_test_world.h"

namespace {

using engine::FloatRange;
using engine::ParticleSettings;
using engine::ParticleSystem;
using engine::ParticleWorld;
using particles_test::ParticlesTest;
using particles_test::Still;
using testing_support::ScopedLogCapture;
using testing_support::TestWorld;

// A rate that never lands on a whole particle at the frame times checked.
ParticleSettings Steady(float rate = 30.6f) {
  // The default of 30.6 a second gives 15.3, 22.95, 30.6 and 45.9 particles at 0.5, 0.75, 1 and
  // 1.5 s, so small errors in summed frame times cannot change the whole counts. The 10 s lifetime
  // keeps deaths out of them.
  ParticleSettings s = Still();
  s.looping = true;
  s.rateOverTime = rate;
  s.startLifetime = FloatRange::Constant(10.0f);
  s.startSpeed = FloatRange::Constant(1.0f);
  s.shape.type = engine::EmitterShapeType::Sphere;
  return s;
}

TEST_F(ParticlesTest, EmittersJoinTheWorldWhileEnabled) {
  ParticleWorld& particles = world_.GetParticles();
  ParticleSystem& a = Emitter(Steady(), "A");
  ParticleSettings idle = Steady();
  // An emitter that does not play still enrols, so it adds to EmitterCount but must be passed over
  // by ForEachLiveEmitter.
  idle.playOnAwake = false;
  ParticleSystem& b = Emitter(idle, "B");
  EXPECT_EQ(particles.EmitterCount(), 2u);

  world_.Step(31);  // frame one has no length: 30 frames of 1/60 s
  EXPECT_EQ(a.ParticleCount(), 15u);
  EXPECT_FALSE(b.IsAlive());
  std::vector<const ParticleSystem*> drawn;
  particles.ForEachLiveEmitter([&](const ParticleSystem& e) { drawn.push_back(&e); });
  EXPECT_EQ(drawn, std::vector<const ParticleSystem*>{&a});
  EXPECT_EQ(particles.ParticleCount(), 15u);
  EXPECT_EQ(a.Positions().size(), a.ParticleCount());
  EXPECT_EQ(a.Sizes().size(), a.ParticleCount());
  EXPECT_EQ(a.Colors().size(), a.ParticleCount());
  EXPECT_EQ(a.Rotations().size(), a.ParticleCount());

  // Switched off: it stops, its particles go and the world no longer steps it.
  a.GetSceneObject().SetActive(false);
  EXPECT_EQ(particles.EmitterCount(), 1u);
  EXPECT_FALSE(a.IsAlive());
  // Switched on again it plays from the start, as a pooled effect reused.
  a.GetSceneObject().SetActive(true);
  EXPECT_TRUE(a.IsPlaying());
  // Thirty steps are enough this time, because the frame without length has already gone by.
  world_.Step(30);
  EXPECT_EQ(a.ParticleCount(), 15u);

  a.SetEnabled(false);
  EXPECT_EQ(particles.EmitterCount(), 1u);
  engine::Destroy(b.GetSceneObject());
  world_.Step();
  EXPECT_EQ(particles.EmitterCount(), 0u);
}

TEST_F(ParticlesTest, TimeScaleZeroFreezesScaledEmittersOnly) {
  ParticleSystem& scaled = Emitter(Steady(), "Scaled");
  ParticleSettings real = Steady();
  real.useUnscaledTime = true;
  ParticleSystem& unscaled = Emitter(real, "Unscaled");
  world_.Step(31);
  ASSERT_EQ(scaled.ParticleCount(), 15u);
  ASSERT_EQ(unscaled.ParticleCount(), 15u);
  // A copy of the values is needed, since the emitter goes on being stepped before they are
  // compared.
  const std::vector<glm::vec3> before(scaled.Positions().begin(), scaled.Positions().end());

  world_.GetTime().SetTimeScale(0.0f);
  world_.Step(30);
  EXPECT_EQ(scaled.ParticleCount(), 15u);
  EXPECT_EQ(std::vector<glm::vec3>(scaled.Positions().begin(), scaled.Positions().end()), before);
  EXPECT_EQ(unscaled.ParticleCount(), 30u);

  // Scaled time goes from 0.5 to 0.75 s, as 30 frames at half speed add 0.25 s; unscaled time goes
  // from 1 to 1.5 s.
  world_.GetTime().SetTimeScale(0.5f);
  world_.Step(30);
  EXPECT_EQ(scaled.ParticleCount(), 22u);  // 0.75 s of scaled time
  EXPECT_EQ(unscaled.ParticleCount(), 45u);
}

struct Snapshot {
  std::vector<glm::vec3> positions;
  std::vector<float> sizes;
  std::vector<glm::vec4> colours;
  std::vector<float> rotations;
  bool operator==(const Snapshot&) const = default;
};

// Each run builds its own world from the seed, and most start values are ranges, so the result
// depends on many random draws. The arrays are copied out because the world and its emitter are
// gone once this returns.
Snapshot RunSeeded(uint64_t seed) {
  TestWorld world(seed);
  ParticleSettings s = Steady(40.0f);
  s.startSpeed = {1.0f, 3.0f};
  s.startSize = {0.1f, 0.5f};
  s.startRotation = {0.0f, 360.0f};
  s.startColor = {{1, 0, 0, 1}, {0, 1, 0, 1}};
  s.startLifetime = {0.3f, 0.8f};
  s.bursts = {{0.2f, 10, 2, 0.1f}};
  s.gravityModifier = 0.5f;
  auto& emitter = world.GetWorld().CreateObject("Fx").AddComponent<ParticleSystem>();
  emitter.SetSettings(s);
  world.Step(45);
  Snapshot shot;
  shot.positions.assign(emitter.Positions().begin(), emitter.Positions().end());
  shot.sizes.assign(emitter.Sizes().begin(), emitter.Sizes().end());
  shot.colours.assign(emitter.Colors().begin(), emitter.Colors().end());
  shot.rotations.assign(emitter.Rotations().begin(), emitter.Rotations().end());
  return shot;
}

TEST(ParticleDeterminismTest, TheSameSeedReplaysTheSameParticles) {
  const Snapshot first = RunSeeded(7);
  // Two empty snapshots would compare equal, so the replay check means something only if particles
  // exist.
  ASSERT_GT(first.positions.size(), 10u);
  EXPECT_EQ(RunSeeded(7), first);
  EXPECT_FALSE(RunSeeded(8) == first);
}

TEST(ParticleWorldTest, EmitterWithoutAWorldWarnsOnceAndStillSimulates) {
  TestWorld world;
  world.GetEngine().SetService<ParticleWorld>(nullptr);
  ScopedLogCapture log;
  auto& emitter = world.GetWorld().CreateObject("Loose").AddComponent<ParticleSystem>();
  // Adding the component already enabled it once; this enables it again, and the total must still
  // be one warning.
  emitter.GetSceneObject().SetActive(false);
  emitter.GetSceneObject().SetActive(true);
  EXPECT_EQ(log.Warnings(), 1);
  EXPECT_TRUE(log.Contains("ParticleSystem on 'Loose' enabled with no ParticleWorld registered"));
  emitter.Simulate(1.0f);
  EXPECT_EQ(emitter.ParticleCount(), 10u);  // the default rate
}

// Emitters may outlive their world (torn down first at shutdown): they must not
// reach back into it.
TEST(ParticleWorldTest, EmittersOutliveTheirWorld) {
  TestWorld world;
  // This separate ParticleWorld takes over as the service so that it can be destroyed while the
  // emitter and the rest of the test world live on.
  auto particles = std::make_unique<ParticleWorld>(world.GetTime());
  world.GetEngine().AddSystem(*particles);
  world.GetEngine().SetService<ParticleWorld>(particles.get());
  auto& emitter = world.GetWorld().CreateObject("Fx").AddComponent<ParticleSystem>();
  EXPECT_EQ(particles->EmitterCount(), 1u);
  particles.reset();
  EXPECT_EQ(world.GetEngine().GetService<ParticleWorld>(), nullptr);
  world.Step(2);
  // Switching off is the moment an emitter would leave its world's list. With that world gone it
  // must skip this and still stop itself and drop its particles.
  emitter.GetSceneObject().SetActive(false);
  EXPECT_FALSE(emitter.IsAlive());
}

}  // namespace
