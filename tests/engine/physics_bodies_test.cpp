/*
 * Checks how rigid bodies move under gravity, drag, forces, constraints, kinematic control and
 * sleep, and how they treat bad input. The tests build small scenes with the PhysicsTest helpers,
 * advance them with Step and then read positions and velocities back. Where table rows need a
 * clean world they call Fresh first and rebuild their objects; the other tables share one body
 * across rows on purpose. Many expected values assume sixty steps to the second, so a different
 * step length means working them out again.
 */
#include <cmath>
#include <limits>

#include "physics_test_scene.h"

namespace {

using engine::Rigidbody;
using engine::SceneObject;

class PhysicsBodiesTest : public PhysicsTest {
 protected:
  // A ball far from everything, with gravity off unless asked.
  Rigidbody& Floating(bool gravity = false) {
    // The dereference relies on Ball giving its object a Rigidbody. Nothing is built below the
    // ball here, so it moves freely unless the test adds something.
    auto& body = *Ball("Float", {0, 10, 0}).GetComponent<Rigidbody>();
    body.SetUseGravity(gravity);
    return body;
  }
};

TEST_F(PhysicsBodiesTest, DynamicBodyFallsAndRestsOnTheGround) {
  Ground();
  SceneObject& ball = Ball("Ball", {0, 3, 0});
  // Ten steps are a sixth of a second: 9.81 / 6 gives about 1.6 m/s, clear of the 1 m/s bound, and
  // the drop is only about 0.15 m, so the ball is still in the air.
  Step(10);
  EXPECT_LT(ball.GetTransform().Position().y, 3.0f);
  EXPECT_LT(ball.GetComponent<Rigidbody>()->Velocity().y, -1.0f);
  // Falling the 2.5 m to its resting height takes about 0.7 s, so two more seconds leave time to
  // settle.
  Step(120);
  EXPECT_NEAR(ball.GetTransform().Position().y, 0.5f, 0.05f);
}

TEST_F(PhysicsBodiesTest, GravityOffKeepsVelocityAndDragSlowsIt) {
  struct Case {
    const char* name;
    float drag;
    float speedAfterOneSecond;  // from 10 m/s
  };
  // With drag 1 the factor is (60/61) to the power 60, about 0.371, so 10 m/s becomes about 3.71
  // m/s.
  const Case cases[] = {
      {"no drag", 0.0f, 10.0f},
      // v / (1 + drag·dt) each of 60 steps.
      {"drag 1", 1.0f, 10.0f * std::pow(1.0f / (1.0f + 1.0f / 60.0f), 60.0f)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    SceneObject& o = World().GetWorld().CreateObject("Float");
    auto& body = o.AddComponent<Rigidbody>();
    o.AddComponent<engine::SphereCollider>();
    body.SetUseGravity(false);
    body.SetDrag(c.drag);
    body.SetVelocity({10, 0, 0});
    Step(60);
    EXPECT_NEAR(body.Velocity().x, c.speedAfterOneSecond, 0.05f);
    EXPECT_NEAR(body.Velocity().y, 0.0f, 1e-4f);
    // The object starts at the origin with no ground, so a change in height could only come from
    // gravity that was not really off.
    EXPECT_NEAR(o.GetTransform().Position().y, 0.0f, 1e-4f);
  }
}

TEST_F(PhysicsBodiesTest, ForceModesChangeVelocityAsDocumented) {
  struct Case {
    const char* name;
    engine::ForceMode mode;
    float mass;
    glm::vec3 input;
    float velocityX;  // after one step
  };
  // Only the impulse and force rows divide by mass: 4 / 2 = 2 and 120 / 2 / 60 = 1. The other two
  // ignore it: 4 stays 4 and 60 / 60 = 1.
  const Case cases[] = {
      {"impulse", engine::ForceMode::Impulse, 2.0f, {4, 0, 0}, 2.0f},
      {"velocity change", engine::ForceMode::VelocityChange, 2.0f, {4, 0, 0}, 4.0f},
      {"force over a step", engine::ForceMode::Force, 2.0f, {120, 0, 0}, 1.0f},
      {"acceleration over a step", engine::ForceMode::Acceleration, 2.0f, {60, 0, 0}, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    SceneObject& o = World().GetWorld().CreateObject("Float");
    auto& body = o.AddComponent<Rigidbody>();
    o.AddComponent<engine::SphereCollider>();
    body.SetUseGravity(false);
    body.SetMass(c.mass);
    // The input is added once and one step follows, because the force and acceleration rows depend
    // on the length of exactly one step.
    body.AddForce(c.input, c.mode);
    Step();
    EXPECT_NEAR(body.Velocity().x, c.velocityX, 1e-3f);
  }
}

TEST_F(PhysicsBodiesTest, ForceAtAPointOffTheCentreAlsoTurns) {
  Rigidbody& body = Floating();
  // The lever arm (1, 0, 0) crossed with the push (0, 0, 1) gives (0, -1, 0), so the turn is about
  // y. The check below takes the absolute value and leaves the direction open.
  body.AddForceAtPosition({0, 0, 1}, body.WorldCenterOfMass() + glm::vec3(1, 0, 0), engine::ForceMode::Impulse);
  Step();
  EXPECT_GT(body.Velocity().z, 0.0f);
  EXPECT_GT(std::abs(body.AngularVelocity().y), 0.1f);
}

TEST_F(PhysicsBodiesTest, FrozenAxesDoNotMove) {
  struct Case {
    const char* name;
    uint32_t constraints;
    glm::vec3 moved;   // 1 where the position must change
    bool turns;
  };
  const Case cases[] = {
      {"free", engine::FreezeNone, {1, 1, 1}, true},
      {"position x", engine::FreezePositionX, {0, 1, 1}, true},
      {"position y and z", engine::FreezePositionY | engine::FreezePositionZ, {1, 0, 0}, true},
      {"rotation", engine::FreezeRotation, {1, 1, 1}, false},
      {"all", engine::FreezeAll, {0, 0, 0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    SceneObject& o = World().GetWorld().CreateObject("Float");
    auto& body = o.AddComponent<Rigidbody>();
    o.AddComponent<engine::BoxCollider>();
    body.SetConstraints(c.constraints);
    // Gravity stays on in this test. Ten steps at 3 m/s carry a free axis 0.5 m, and the fall
    // takes about 0.15 m off y, which still leaves it well over the 0.1 m that counts as moved.
    body.AddForce({3, 3, 3}, engine::ForceMode::VelocityChange);
    body.AddTorque({0, 5, 5}, engine::ForceMode::VelocityChange);
    Step(10);
    const glm::vec3 p = o.GetTransform().Position();
    for (int axis = 0; axis < 3; ++axis) {
      SCOPED_TRACE(axis);
      if (c.moved[axis] > 0.0f) {
        EXPECT_GT(std::abs(p[axis]), 0.1f);
      } else {
        EXPECT_NEAR(p[axis], 0.0f, 1e-5f);
      }
    }
    // The angle of the whole rotation in radians, 0 for an unturned object, so one number covers
    // all three axes.
    const float turned = glm::angle(o.GetTransform().Rotation());
    if (c.turns) {
      EXPECT_GT(turned, 0.1f);
    } else {
      EXPECT_NEAR(turned, 0.0f, 1e-4f);
    }
  }
}

TEST_F(PhysicsBodiesTest, KinematicBodyFollowsItsTransformAndPushesDynamicOnes) {
  Ground();
  SceneObject& crate = Box("Crate", {0, 0.5f, 0});
  auto& crateBody = crate.AddComponent<Rigidbody>();
  SceneObject& pusher = Box("Pusher", {-2, 0.5f, 0});
  auto& pusherBody = pusher.AddComponent<Rigidbody>();
  pusherBody.SetKinematic(true);
  // The crate settles first, so that its starting x is not taken while it is still adjusting to
  // the ground.
  Step(30);
  const float crateStart = crate.GetTransform().Position().x;

  // Ninety moves of 0.05 m take the pusher from -2 to 2.5. Each move gets its own step, since the
  // velocity checked below comes from the distance covered per step: 0.05 × 60 = 3 m/s.
  for (int i = 0; i < 90; ++i) {
    pusher.GetTransform().Translate({0.05f, 0, 0});  // 3 m/s
    Step();
  }
  EXPECT_NEAR(pusher.GetTransform().Position().x, 2.5f, 1e-4f) << "the pusher goes only where it is put";
  EXPECT_NEAR(pusher.GetTransform().Position().y, 0.5f, 1e-4f) << "and gravity leaves it alone";
  EXPECT_GT(crate.GetTransform().Position().x, crateStart + 2.0f);
  // The centres of two touching boxes lie 1 m apart; 0.9 allows for a little overlap while
  // pushing.
  EXPECT_GT(crate.GetTransform().Position().x, pusher.GetTransform().Position().x + 0.9f) << "pushed ahead";
  EXPECT_NEAR(pusherBody.Velocity().x, 3.0f, 0.05f) << "derived from the moves";
  EXPECT_FALSE(crateBody.IsKinematic());
}

TEST_F(PhysicsBodiesTest, TeleportingADynamicBodyMovesIt) {
  Rigidbody& body = Floating();
  body.SetVelocity({1, 0, 0});
  Step();
  body.GetTransform().SetPosition({20, 0, 0});
  Step();
  // The new position plus one step of travel at 1 m/s, 1/60 or about 0.0167 m. The tolerance is
  // much smaller than that, so a teleport that swallowed the step's motion would fail.
  EXPECT_NEAR(body.GetTransform().Position().x, 20.0f + 1.0f / 60.0f, 1e-3f);
  EXPECT_NEAR(body.Velocity().x, 1.0f, 1e-4f) << "velocity kept";
}

TEST_F(PhysicsBodiesTest, NoStepAtTimeScaleZeroAndSlowStepsAtTimeScaleOneTwentieth) {
  Rigidbody& body = Floating(true);
  const float reference = kStep;
  struct Case {
    const char* name;
    float scale;
    float fallSpeedAfterOneSecond;
  };
  const Case cases[] = {
      {"frozen", 0.0f, 0.0f},
      {"slow motion", 0.05f, 9.81f * 0.05f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both rows use the same body, so its speed is cleared, and the step count and position are
    // read again as the baseline for this row.
    body.SetVelocity({0, 0, 0});
    const int64_t steps = Physics().StepCount();
    const glm::vec3 start = body.GetTransform().Position();
    // The game scales the step with time, from a reference it kept.
    World().GetTime().SetTimeScale(c.scale);
    // Shrinking the step along with time keeps the step count near sixty in slow motion. Each step
    // is then 1/1200 s, so sixty of them cover 0.05 s of fall and reach about 0.49 m/s.
    World().GetTime().SetFixedDeltaTime(reference * c.scale);
    Step(60);
    EXPECT_NEAR(-body.Velocity().y, c.fallSpeedAfterOneSecond, 0.01f);
    if (c.scale == 0.0f) {
      EXPECT_EQ(Physics().StepCount(), steps);
      EXPECT_EQ(body.GetTransform().Position(), start);
    } else {
      // One step of slack covers rounding when elapsed time is divided into steps.
      EXPECT_NEAR(static_cast<double>(Physics().StepCount() - steps), 60.0, 1.0);
    }
  }
}

TEST_F(PhysicsBodiesTest, StepsThatAreNotPositiveAreSkipped) {
  Rigidbody& body = Floating(true);
  const glm::vec3 start = body.GetTransform().Position();
  // These two calls come before the log capture, so the test only asks that they do nothing, not
  // whether they log. Infinity must log one error.
  Physics().FixedStep(0.0f);
  Physics().FixedStep(-1.0f);
  {
    testing_support::ScopedLogCapture log;
    Physics().FixedStep(std::numeric_limits<float>::infinity());
    EXPECT_EQ(log.Errors(), 1);
  }
  // The count is compared with 0 rather than a saved value, so no Step may be added above.
  EXPECT_EQ(Physics().StepCount(), 0);
  EXPECT_EQ(body.GetTransform().Position(), start);
}

TEST_F(PhysicsBodiesTest, ContinuousDetectionStopsAFastSmallSphereAtAThinWall) {
  struct Case {
    const char* name;
    engine::CollisionDetection mode;
    bool stopped;
  };
  const Case cases[] = {
      // The discrete case shows the setup would tunnel without the sweep.
      {"discrete", engine::CollisionDetection::Discrete, false},
      {"continuous", engine::CollisionDetection::Continuous, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    SceneObject& wall = World().GetWorld().CreateObject("Wall");
    wall.GetTransform().SetPosition({0, 0, 5});
    // The wall is 0.02 m thick and the sphere 0.1 m across, both tiny beside the 5 m covered in a
    // step. A thicker wall or slower bullet could make the discrete row stop too.
    wall.AddComponent<engine::BoxCollider>().SetSize({4, 4, 0.02f});
    SceneObject& bullet = World().GetWorld().CreateObject("Bullet");
    auto& body = bullet.AddComponent<Rigidbody>();
    bullet.AddComponent<engine::SphereCollider>().SetRadius(0.05f);
    body.SetUseGravity(false);
    body.SetCollisionDetection(c.mode);
    body.SetVelocity({0, 0, 300});  // 5 m a step
    Step(10);
    // Comparing the two booleans lets one line check both rows: the bullet must be short of the
    // wall when stopped is true and not short of it when it is false.
    EXPECT_EQ(bullet.GetTransform().Position().z < 5.0f, c.stopped) << bullet.GetTransform().Position().z;
  }
}

TEST_F(PhysicsBodiesTest, RestingBodyFallsAsleepAndWakesWhenTouched) {
  Ground();
  SceneObject& crate = Box("Crate", {0, 0.5f, 0});
  auto& body = crate.AddComponent<Rigidbody>();
  EXPECT_FALSE(body.IsSleeping());
  Step(5 * 60);
  // An assertion that ends the test, because the rest position read next means nothing if the
  // crate is still awake.
  ASSERT_TRUE(body.IsSleeping());
  const glm::vec3 rest = crate.GetTransform().Position();
  Step(10);
  // Exact equality is intended: a sleeping body must not drift at all, not even by a rounding
  // error.
  EXPECT_EQ(crate.GetTransform().Position(), rest);

  body.AddForce({0, 5, 0}, engine::ForceMode::VelocityChange);
  // Checked before the next Step, so adding the force must wake the body at once.
  EXPECT_FALSE(body.IsSleeping());
  Step();
  EXPECT_GT(crate.GetTransform().Position().y, rest.y);

  body.Sleep();
  EXPECT_TRUE(body.IsSleeping());
  body.WakeUp();
  EXPECT_FALSE(body.IsSleeping());
}

TEST_F(PhysicsBodiesTest, ZeroSleepThresholdNeverSleeps) {
  Ground();
  SceneObject& crate = Box("Crate", {0, 0.5f, 0});
  auto& body = crate.AddComponent<Rigidbody>();
  // The scene and the five seconds match the sleeping test above, which leaves the threshold as
  // the only difference.
  body.SetSleepThreshold(0.0f);
  Step(5 * 60);
  EXPECT_FALSE(body.IsSleeping());
}

TEST_F(PhysicsBodiesTest, BadValuesAreLoggedAndIgnored) {
  Rigidbody& body = Floating();
  body.SetVelocity({1, 0, 0});
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* name;
    std::function<void(Rigidbody&)> apply;
  };
  const Case cases[] = {
      {"velocity", [&](Rigidbody& b) { b.SetVelocity({nan, 0, 0}); }},
      {"angular velocity", [&](Rigidbody& b) { b.SetAngularVelocity({0, nan, 0}); }},
      {"force", [&](Rigidbody& b) { b.AddForce({0, 0, std::numeric_limits<float>::infinity()}); }},
      {"force position", [&](Rigidbody& b) { b.AddForceAtPosition({1, 0, 0}, {nan, 0, 0}); }},
      {"torque", [&](Rigidbody& b) { b.AddTorque({nan, 0, 0}); }},
      {"zero mass", [](Rigidbody& b) { b.SetMass(0.0f); }},
      {"negative drag", [](Rigidbody& b) { b.SetDrag(-1.0f); }},
  };
  // The rows share one body, so a bad value that got through in any of them would still show in
  // the checks after the loop. The log capture is new for each row, so each must log exactly one
  // error.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::ScopedLogCapture log;
    c.apply(body);
    EXPECT_EQ(log.Errors(), 1);
  }
  Step();
  // Also covers the drag row: a drag of -1 would scale the speed by 1 / (1 - 1/60), about 1.017,
  // far outside this tolerance.
  EXPECT_NEAR(body.Velocity().x, 1.0f, 1e-4f);
  EXPECT_EQ(body.Mass(), 1.0f);
  EXPECT_TRUE(std::isfinite(body.GetTransform().Position().x));
}

TEST_F(PhysicsBodiesTest, AddingAColliderKeepsTheBodyMoving) {
  Rigidbody& body = Floating();
  body.SetVelocity({2, 0, 0});
  Step();
  // The collider sits on a child without a Rigidbody of its own, 1 m above the centre, so it joins
  // the moving body and changes its shape between two steps.
  Object("Extra", body.GetTransform().Position() + glm::vec3(0, 1, 0), &body.GetTransform())
      .AddComponent<engine::BoxCollider>();
  Step();
  EXPECT_NEAR(body.Velocity().x, 2.0f, 1e-3f);
  // Two steps at 2 m/s, about 0.067 m. A rebuild that reset the position or lost a step would miss
  // it.
  EXPECT_NEAR(body.GetTransform().Position().x, 2.0f * 2.0f / 60.0f, 1e-3f);
}

TEST_F(PhysicsBodiesTest, RemovingTheBodyLeavesItsCollidersStatic) {
  Ground();
  SceneObject& crate = Box("Crate", {0, 3, 0});
  auto& body = crate.AddComponent<Rigidbody>();
  // Five steps drop the crate only a few centimetres, so it is still high above the ground when
  // its body goes, and any further fall would show.
  Step(5);
  engine::Destroy(body);
  Step();
  const glm::vec3 stopped = crate.GetTransform().Position();
  Step(30);
  EXPECT_EQ(crate.GetTransform().Position(), stopped);
  engine::RaycastHit hit;
  // The ray comes down from y = 10 and meets the crate before the ground, which shows that the
  // collider is still in the world without a body.
  ASSERT_TRUE(Physics().RayCast({0, 10, 0}, {0, -1, 0}, &hit));
  EXPECT_EQ(hit.collider->Name(), "Crate");
  EXPECT_EQ(hit.collider->AttachedRigidbody(), nullptr);
}

}  // namespace
