/*
 * Checks where particles go and how they look after birth, then tests the shape sampler and the
 * particle pool on their own. The emitter tests fire one burst at time 0, so every particle has
 * the same known age, and compare the per-particle arrays with closed-form results. Positions are
 * read in world space whichever simulation space is set. The last two tests need no world: one
 * draws samples from a seeded generator, the other fills and empties a pool directly.
 */
#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "engine/core/random.h"
#include "particles_test_world.h"

namespace {

using engine::ColorRange;
using engine::EmitterShape;
using engine::EmitterShapeType;
using engine::FloatRange;
using engine::ParticleSettings;
using engine::SimulationSpace;
using particles_test::ParticlesTest;
using particles_test::SimulateFrames;
using particles_test::Still;

// Capacity matches the burst so that all of it fits, and the floor of 1 keeps the pool from having
// no capacity when count is zero.
ParticleSettings OneBurst(int count, ParticleSettings s = Still()) {
  s.bursts = {{0.0f, count, 1, 0.01f}};
  s.maxParticles = std::max(count, 1);
  return s;
}

TEST_F(ParticlesTest, LocalParticlesRideAlongWorldParticlesStayBehind) {
  struct Case {
    const char* name;
    SimulationSpace space;
    glm::vec3 expected;  // after the emitter moved from (1, 0, 0) to (6, 2, 0)
  };
  const std::vector<Case> cases = {
      {"local", SimulationSpace::Local, {6.0f, 2.0f, 0.0f}},
      {"world", SimulationSpace::World, {1.0f, 0.0f, 0.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ParticleSettings s = OneBurst(3);
    s.simulationSpace = c.space;
    engine::ParticleSystem& emitter = Emitter(s);
    emitter.GetTransform().SetPosition({1.0f, 0.0f, 0.0f});
    emitter.Simulate(0.01f);
    for (const glm::vec3& p : emitter.Positions()) EXPECT_NEAR(glm::distance(p, glm::vec3(1, 0, 0)), 0.0f, 1e-5f);

    // Start speed is zero, so any change in position comes from the emitter's move. A local
    // particle is carried the full (5, 2, 0), while a world one stays where it was born.
    emitter.GetTransform().SetPosition({6.0f, 2.0f, 0.0f});
    emitter.Simulate(0.01f);
    ASSERT_EQ(emitter.Positions().size(), 3u);
    for (const glm::vec3& p : emitter.Positions()) EXPECT_NEAR(glm::distance(p, c.expected), 0.0f, 1e-5f);
  }
}

// A world-space particle keeps the heading its emitter had at its birth.
TEST_F(ParticlesTest, WorldParticlesSetOffAlongTheEmittersFacing) {
  ParticleSettings s = OneBurst(5);
  s.simulationSpace = SimulationSpace::World;
  s.shape.type = EmitterShapeType::Box;
  // A box of no size puts every birth at the emitter's origin with one shared direction, so all
  // five particles must lie on a single point. At 2 units a second they cover 1 unit before the
  // emitter turns back and 0.5 after, hence heading * 1.5; following the new facing would bend the
  // path.
  s.shape.boxSize = glm::vec3(0.0f);
  s.startSpeed = FloatRange::Constant(2.0f);
  engine::ParticleSystem& emitter = Emitter(s);
  emitter.GetTransform().SetEulerAngles({0.0f, 90.0f, 0.0f});
  const glm::vec3 heading = emitter.GetTransform().Forward();
  // Guards the test itself: the turn must really have swung the facing onto the X axis. Either
  // sign is accepted.
  ASSERT_NEAR(std::abs(heading.x), 1.0f, 1e-5f);
  emitter.Simulate(0.5f);
  emitter.GetTransform().SetEulerAngles({0.0f, 0.0f, 0.0f});
  emitter.Simulate(0.25f);
  ASSERT_EQ(emitter.ParticleCount(), 5u);
  for (const glm::vec3& p : emitter.Positions()) EXPECT_NEAR(glm::distance(p, heading * 1.5f), 0.0f, 1e-4f);
}

TEST_F(ParticlesTest, StartValuesStayInsideTheirRanges) {
  ParticleSettings s = OneBurst(300);
  s.startLifetime = {0.5f, 1.0f};
  s.startSpeed = {2.0f, 4.0f};
  s.startSize = {0.1f, 0.3f};
  s.startRotation = {-45.0f, 45.0f};
  s.startColor = {{1.0f, 0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 1.0f, 0.5f}};
  engine::ParticleSystem& emitter = Emitter(s);
  emitter.Simulate(0.1f);  // born at 0, so every particle is 0.1 s old
  ASSERT_EQ(emitter.ParticleCount(), 300u);

  float smallest = 1e9f, largest = -1e9f;
  for (size_t i = 0; i < emitter.ParticleCount(); ++i) {
    // Births are at the origin and no force acts, so distance over age gives the start speed back.
    // After 0.1 s a particle lies between 0.2 and 0.4 units out.
    const float speed = glm::length(emitter.Positions()[i]) / 0.1f;
    EXPECT_GE(speed, 2.0f - 1e-3f);
    EXPECT_LE(speed, 4.0f + 1e-3f);
    const float size = emitter.Sizes()[i];
    EXPECT_GE(size, 0.1f);
    EXPECT_LE(size, 0.3f);
    smallest = std::min(smallest, size);
    largest = std::max(largest, size);
    EXPECT_GE(emitter.Rotations()[i], -45.0f);
    EXPECT_LE(emitter.Rotations()[i], 45.0f);
    // One blend amount for every channel: the colour lies on the line between the ends.
    const glm::vec4 c = emitter.Colors()[i];
    // Red falls from 1 to 0 across the range, so it reveals the blend amount. At t = 0.4 the
    // colour must be (0.6, 0, 0.4, 0.8); channels drawn separately would not agree on t.
    const float t = 1.0f - c.r;
    EXPECT_NEAR(c.b, t, 1e-5f);
    EXPECT_NEAR(c.a, 1.0f - 0.5f * t, 1e-5f);
    EXPECT_EQ(c.g, 0.0f);
  }
  EXPECT_LT(smallest, 0.12f);  // the whole range is used, not one value
  EXPECT_GT(largest, 0.28f);

  SimulateFrames(emitter, 0.39);  // 0.49 s: before the shortest lifetime
  EXPECT_EQ(emitter.ParticleCount(), 300u);
  SimulateFrames(emitter, 0.26);  // 0.75 s: some gone
  EXPECT_GT(emitter.ParticleCount(), 0u);
  EXPECT_LT(emitter.ParticleCount(), 300u);
  SimulateFrames(emitter, 0.26);  // 1.01 s: past the longest
  EXPECT_EQ(emitter.ParticleCount(), 0u);
}

TEST_F(ParticlesTest, ColourAndSizeFollowTheirCurvesOverLifetime) {
  ParticleSettings s = OneBurst(1);
  s.startLifetime = FloatRange::Constant(2.0f);
  s.startSize = FloatRange::Constant(0.4f);
  s.startColor = ColorRange::Constant({0.5f, 1.0f, 1.0f, 1.0f});
  // The curves scale the start values and do not replace them. Halfway through the 2 s life green
  // and blue are 1 * 0.5, alpha is 0.5 and size is 0.4 * 0.5 = 0.2, while red keeps its start
  // value of 0.5 because both of its keys are 1.
  s.colorOverLifetime.colorKeys = {{{1.0f, 1.0f, 1.0f}, 0.0f}, {{1.0f, 0.0f, 0.0f}, 1.0f}};
  s.colorOverLifetime.alphaKeys = {{1.0f, 0.0f}, {0.0f, 1.0f}};
  s.sizeOverLifetime = engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
  engine::ParticleSystem& emitter = Emitter(s);

  struct Case {
    float age;  // seconds
    glm::vec4 colour;
    float size;
  };
  const std::vector<Case> cases = {
      {0.0f, {0.5f, 1.0f, 1.0f, 1.0f}, 0.4f},
      {1.0f, {0.5f, 0.5f, 0.5f, 0.5f}, 0.2f},
      {2.0f - 1e-3f, {0.5f, 0.0f, 0.0f, 0.0f}, 0.0f},
  };
  float now = 0.0f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.age);
    if (c.age > now) emitter.Simulate(c.age - now);
    now = c.age;
    // The burst needs a step before there is a particle to read. The extra microsecond is not
    // added to now, so later ages run over by that much, far below the tolerance and still short
    // of the 2 s lifetime.
    if (c.age == 0.0f) emitter.Simulate(1e-6f);  // born on the first moment of a step
    ASSERT_EQ(emitter.ParticleCount(), 1u);
    const glm::vec4 colour = emitter.Colors()[0];
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(colour[k], c.colour[k], 1e-3f) << k;
    EXPECT_NEAR(emitter.Sizes()[0], c.size, 1e-3f);
  }
}

TEST_F(ParticlesTest, GravityPullsAlongWorldDown) {
  struct Case {
    const char* name;
    SimulationSpace space;
    glm::vec3 emitterEuler;
    int steps;
  };
  // Rolled onto its side, a local emitter must still drop its particles along world -Y.
  const std::vector<Case> cases = {
      {"world, one step", SimulationSpace::World, {0, 0, 0}, 1},
      {"world, thirty steps", SimulationSpace::World, {0, 0, 0}, 30},
      {"local, rolled", SimulationSpace::Local, {0, 0, 90}, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ParticleSettings s = OneBurst(2);
    s.gravityModifier = 2.0f;
    s.simulationSpace = c.space;
    engine::ParticleSystem& emitter = Emitter(s);
    emitter.GetTransform().SetEulerAngles(c.emitterEuler);
    // The same half second is cut into one step or thirty, and both must land on the exact fall.
    // Updating velocity first and then moving by it would fall twice too far in one step and a
    // thirtieth too far in thirty, so the motion has to be exact for any step length.
    for (int i = 0; i < c.steps; ++i) emitter.Simulate(0.5f / static_cast<float>(c.steps));
    // This is half g t squared with t = 0.5, so t squared is 0.25, and the 2 is the gravity
    // modifier. In the rolled case, gravity taken along the emitter's own axis would show up in x
    // instead.
    const float drop = 0.5f * engine::ParticleSystem::kGravity * 2.0f * 0.25f;
    for (const glm::vec3& p : emitter.Positions()) {
      EXPECT_NEAR(p.x, 0.0f, 1e-4f);
      EXPECT_NEAR(p.y, -drop, 1e-4f);
      EXPECT_NEAR(p.z, 0.0f, 1e-4f);
    }
  }
}

TEST(EmitterShapeTest, PicksLieInsideTheShapeAndHeadOutwards) {
  struct Case {
    const char* name;
    EmitterShape shape;
  };
  EmitterShape point;
  point.type = EmitterShapeType::Point;
  EmitterShape ball;
  ball.type = EmitterShapeType::Sphere;
  ball.radius = 2.0f;
  EmitterShape shell = ball;
  shell.emitFromShell = true;
  EmitterShape cone;
  cone.type = EmitterShapeType::Cone;
  cone.radius = 0.5f;
  cone.angle = 30.0f;
  EmitterShape box;
  box.type = EmitterShapeType::Box;
  box.boxSize = {1.0f, 2.0f, 4.0f};
  const std::vector<Case> cases = {{"point", point}, {"sphere", ball}, {"shell", shell}, {"cone", cone}, {"box", box}};

  // The fixed seed gives the same picks on every run. The cases share one generator, so adding or
  // reordering them changes the samples that later ones see.
  engine::Random random(42);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.shape.Check(), "");
    float farthest = 0.0f;
    for (int i = 0; i < 500; ++i) {
      const EmitterShape::Sample s = c.shape.Pick(random);
      ASSERT_NEAR(glm::length(s.direction), 1.0f, 1e-4f);
      const float distance = glm::length(s.position);
      farthest = std::max(farthest, distance);
      switch (c.shape.type) {
        case EmitterShapeType::Point:
          EXPECT_EQ(s.position, glm::vec3(0.0f));
          break;
        case EmitterShapeType::Sphere:
          EXPECT_LE(distance, c.shape.radius + 1e-4f);
          if (c.shape.emitFromShell) {
            EXPECT_NEAR(distance, c.shape.radius, 1e-4f);
          }
          // For a unit direction this dot product equals the distance only when the direction
          // points straight away from the centre.
          EXPECT_NEAR(glm::dot(s.direction, s.position), distance, 1e-4f);  // outwards
          break;
        case EmitterShapeType::Cone: {
          EXPECT_EQ(s.position.z, 0.0f);
          EXPECT_LE(distance, c.shape.radius + 1e-5f);
          // Rounding can leave z a hair above 1, where acos would return NaN, so it is clamped
          // first. Tilt grows in proportion to distance from the axis: with radius 0.5 and angle
          // 30, a birth at 0.25 leans 15 degrees.
          const float tilt = glm::degrees(std::acos(std::clamp(s.direction.z, -1.0f, 1.0f)));
          EXPECT_LE(tilt, c.shape.angle + 1e-3f);
          // The rim sprays widest, the middle straight ahead.
          EXPECT_NEAR(tilt, c.shape.angle * distance / c.shape.radius, 0.05f);
          break;
        }
        case EmitterShapeType::Box:
          for (int k = 0; k < 3; ++k) EXPECT_LE(std::abs(s.position[k]), c.shape.boxSize[k] * 0.5f + 1e-5f);
          EXPECT_EQ(s.direction, glm::vec3(0, 0, 1));
          break;
      }
    }
    // The upper bound alone would pass if every pick sat at the centre, so a solid ball must also
    // reach beyond 1.8 of its radius of 2.
    if (c.shape.type == EmitterShapeType::Sphere && !c.shape.emitFromShell) {
      EXPECT_GT(farthest, 1.8f);
    }
  }
}

// Slots are filled with their own index, so values show who moved. Removing slot 0 of {0, 1, 2}
// leaves {2, 1}: order is not kept, and a loop that removes at i must look at i again. Removing
// the last slot moves nothing. Changing the capacity keeps live particles up to the new limit, so
// three cut to a capacity of two leave a full pool.
TEST(ParticlePoolTest, RemovalKeepsTheLiveParticlesPacked) {
  engine::ParticlePool pool;
  pool.SetCapacity(3);
  EXPECT_EQ(pool.Count(), 0u);
  for (int i = 0; i < 3; ++i) {
    const size_t slot = pool.Add();
    pool.age[slot] = static_cast<float>(i);
    pool.position[slot] = glm::vec3(static_cast<float>(i));
    pool.color[slot] = glm::vec4(static_cast<float>(i));
    pool.rotation[slot] = static_cast<float>(i);
  }
  EXPECT_TRUE(pool.Full());

  // The last particle moves into the freed slot with every one of its values.
  pool.Remove(0);
  ASSERT_EQ(pool.Count(), 2u);
  EXPECT_EQ(pool.age[0], 2.0f);
  EXPECT_EQ(pool.position[0], glm::vec3(2.0f));
  EXPECT_EQ(pool.color[0], glm::vec4(2.0f));
  EXPECT_EQ(pool.rotation[0], 2.0f);
  EXPECT_EQ(pool.age[1], 1.0f);

  pool.Remove(1);
  ASSERT_EQ(pool.Count(), 1u);
  EXPECT_EQ(pool.age[0], 2.0f);

  pool.SetCapacity(5);
  EXPECT_EQ(pool.Count(), 1u);
  EXPECT_FALSE(pool.Full());
  pool.Add();
  pool.Add();
  pool.SetCapacity(2);
  EXPECT_EQ(pool.Count(), 2u);
  EXPECT_TRUE(pool.Full());
  pool.Clear();
  EXPECT_EQ(pool.Count(), 0u);
}

}  // namespace
