/*
 * Runs the enemy movement controller for whole frames in a test world and reads back the body's
 * velocity, the control point's yaw and the look-around state. MakeEnemy wires the controller from
 * authored settings; Initialize comes next, then the target where one is wanted, and only then are
 * frames stepped. A frame is a sixtieth of a second, so Step(120) stands for two seconds. Tests
 * that go through a table of cases replace the world with Fresh for each case, which ends the
 * objects of the case before.
 */
#include <cmath>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "characters/movement/movement_controller_enemy.h"
#include "characters/movement/yaw_angles.h"
#include "movement_fixture.h"
#include "support/log_capture.h"

namespace {

using movement_testing::EnemyRig;
using movement_testing::EnemySettings;
using movement_testing::MakeEnemy;
using movement_testing::MovementTest;

// Counts stops without changing what a stop does. StopCharacter is virtual, so calls the base
// class makes on itself are counted too.
class CountingEnemyMovement : public MovementControllerEnemy {
 public:
  void StopCharacter() override {
    ++stops;
    MovementControllerEnemy::StopCharacter();
  }
  int stops = 0;
};

class EnemyMovementTest : public MovementTest {
 protected:
  // The object belongs to the current world, so the reference is dead after the next Fresh().
  engine::SceneObject& Target(glm::vec3 position) { return Object("Target", position); }
  static glm::vec3 Flat(glm::vec3 v) { return {v.x, 0.0f, v.z}; }
};

TEST_F(EnemyMovementTest, WithoutATargetItStopsOnceAndStaysStopped) {
  EnemyRig enemy = MakeEnemy<CountingEnemyMovement>(World().GetWorld(), {0, 0, 0}, 0.0f);
  // The rig holds a base pointer; the cast down is valid because MakeEnemy was given this very
  // class to add.
  auto& movement = static_cast<CountingEnemyMovement&>(*enemy.movement);
  movement.Initialize();
  // Initialize may stop the character itself, so the count is taken after it. Ten frames must then
  // add one stop, not ten.
  const int afterInitialize = movement.stops;
  Step(10);
  EXPECT_EQ(movement.stops, afterInitialize + 1);
  EXPECT_TRUE(movement.IsStopped());
}

TEST_F(EnemyMovementTest, WalksToTheTargetAndStopsShortOfIt) {
  EnemySettings settings;
  settings.minDistanceToTarget = 1.0f;
  EnemyRig enemy = MakeEnemy(World().GetWorld(), {0, 0, 0}, 0.0f, settings);
  engine::SceneObject& target = Target({0, 0, 6});
  enemy.movement->Initialize();
  enemy.movement->SetCurrentTarget(&target.GetTransform());

  // The authored acceleration is a gain per frame, not per second: one frame gives 0.5, not 0.5 /
  // 60.
  Step();
  // One frame of acceleration from standing.
  EXPECT_NEAR(enemy.body->Velocity().z, settings.acceleration, 1e-4f);
  // Four seconds. The five units up to the stopping distance take under two at speed 3, so the
  // enemy should long be at rest.
  Step(240);
  const float distance = glm::length(Flat(target.GetTransform().Position() - enemy.Control().Position()));
  // At speed 3 a frame covers 0.05, so the stop cannot fall exactly on 1.0: up to 0.1 too far out
  // or 0.2 too close is accepted.
  EXPECT_LE(distance, 1.0f + 0.1f);
  EXPECT_GT(distance, 0.8f);
  EXPECT_TRUE(enemy.movement->IsStopped());
  EXPECT_NEAR(glm::length(enemy.body->Velocity()), 0.0f, 1e-4f);
}

TEST_F(EnemyMovementTest, WithinTheMinimumDistanceItStopsButKeepsTurning) {
  EnemySettings settings;
  settings.minDistanceToTarget = 3.0f;
  EnemyRig enemy = MakeEnemy(World().GetWorld(), {0, 0, 0}, 0.0f, settings);
  engine::SceneObject& target = Target({2, 0, 0});  // due right, inside the distance
  enemy.movement->Initialize();
  enemy.movement->SetCurrentTarget(&target.GetTransform());
  Step(120);
  // The control point turns, not the root, so both are checked: the root stays at the origin while
  // the yaw goes from 0 to 90, the heading of +x.
  EXPECT_NEAR(glm::length(enemy.root->GetTransform().Position()), 0.0f, 1e-3f);
  EXPECT_NEAR(enemy.Yaw(), 90.0f, 1.0f);
}

TEST_F(EnemyMovementTest, AccelerationPerFrameShrinksWithTheTimeScale) {
  EnemyRig enemy = MakeEnemy(World().GetWorld(), {0, 0, 0}, 0.0f);
  engine::SceneObject& target = Target({0, 0, 20});
  enemy.movement->Initialize();
  enemy.movement->SetCurrentTarget(&target.GetTransform());
  World().GetTime().SetTimeScale(0.25f);
  Step();
  // 0.5 * 0.25 = 0.125. Without the scale, slow motion would let the enemy reach full speed in as
  // few frames as normal time does.
  EXPECT_NEAR(enemy.body->Velocity().z, 0.5f * 0.25f, 1e-4f);
}

TEST_F(EnemyMovementTest, WithoutMovingItOnlyTurnsAndReturnsToThatAfterLookingAround) {
  EnemySettings settings;
  settings.canMoving = false;
  settings.lookAroundTime = 0.5f;
  EnemyRig enemy = MakeEnemy(World().GetWorld(), {0, 0, 0}, 0.0f, settings);
  engine::SceneObject& target = Target({-5, 0, 0});
  enemy.movement->Initialize();
  enemy.movement->SetCurrentTarget(&target.GetTransform());
  Step(60);
  EXPECT_NEAR(glm::length(enemy.root->GetTransform().Position()), 0.0f, 1e-3f);
  // Yaw is reported from 0 to 360, so facing -x reads 270, not -90.
  EXPECT_NEAR(enemy.Yaw(), 270.0f, 1.0f);

  enemy.movement->LookAround(true);
  // An enemy that cannot move must not have its position check switched on by looking around,
  // neither during the sweeps nor when their end restores the checks.
  EXPECT_FALSE(enemy.movement->ShouldCheckPosition());
  Step(120);
  // An assert, because the checks after it describe the state once the sweeps are over and mean
  // nothing before.
  ASSERT_FALSE(enemy.movement->IsLookAround());
  EXPECT_FALSE(enemy.movement->ShouldCheckPosition());
  EXPECT_TRUE(enemy.movement->ShouldCheckRotation());
  Step(30);
  EXPECT_NEAR(glm::length(enemy.root->GetTransform().Position()), 0.0f, 1e-3f);
}

// The sweep bounds lie past 0 or 360 for a facing near yaw 0; measured as
// offsets from the start facing, every sweep still ends.
TEST_F(EnemyMovementTest, LookAroundEndsAfterItsSweepsWhateverTheStartFacing) {
  // With 40 degrees to each side, a start at 350 puts the right bound at 390 and a start at 10
  // puts the left one at -30, which a yaw kept between 0 and 360 never reaches.
  for (float startYaw : {0.0f, 10.0f, 90.0f, 180.0f, 350.0f, 359.5f}) {
    SCOPED_TRACE("start yaw " + std::to_string(startYaw));
    Fresh();
    testing_support::TestWorld& fresh = World();
    EnemySettings settings;
    settings.lookAroundTime = 1.0f;
    settings.lookAroundAngle = 40.0f;
    settings.lookAroundCount = 3;
    EnemyRig enemy = MakeEnemy(fresh.GetWorld(), {0, 0, 0}, startYaw, settings);
    engine::SceneObject& target = fresh.GetWorld().CreateObject("Target");
    // Straight ahead of the centre point, so turning towards the target leaves the yaw at its
    // start and the swing measured below comes from the sweeps.
    target.GetTransform().SetPosition(enemy.centerPoint->GetTransform().Position() +
                                      yaw_angles::AboutVertical(startYaw) * glm::vec3(0, 0, 5));
    std::vector<bool> raised;
    // Added before LookAround so the opening notice is recorded too. The whole run raises one true
    // and one false, not a pair for each sweep.
    enemy.movement->OnLookAround.Add([&](bool on) { raised.push_back(on); });
    enemy.movement->Initialize();
    enemy.movement->SetCurrentTarget(&target.GetTransform());
    enemy.movement->LookAround(true);

    float widestRight = 0.0f;
    float widestLeft = 0.0f;
    // The limit of 180 frames turns sweeps that never end into a failed expectation instead of a
    // hang.
    for (int frame = 0; frame < 180 && enemy.movement->IsLookAround(); ++frame) {
      fresh.Step();
      // Signed offset from the start: a start of 350 and a yaw of 30 differ by -320, which wraps
      // to 40 on the right.
      const float offset = yaw_angles::Wrap(enemy.Yaw() - startYaw);
      widestRight = std::max(widestRight, offset);
      widestLeft = std::min(widestLeft, offset);
    }
    EXPECT_FALSE(enemy.movement->IsLookAround());
    EXPECT_EQ(enemy.movement->CurrentLookAroundCount(), 0);
    EXPECT_EQ(raised, (std::vector<bool>{true, false}));
    // A sweep turns round only once it has passed its bound, so the peak lies just over 40.
    EXPECT_GT(widestRight, 40.0f);
    EXPECT_LT(widestRight, 50.0f);
    EXPECT_LT(widestLeft, -40.0f);
    EXPECT_TRUE(enemy.movement->ShouldCheckPosition());
    EXPECT_TRUE(enemy.movement->ShouldCheckRotation());
  }
}

TEST_F(EnemyMovementTest, LookAroundAgainRestartsFromTheCurrentFacingKeepingCountAndDirection) {
  EnemySettings settings;
  settings.lookAroundTime = 1.0f;
  settings.lookAroundAngle = 30.0f;
  settings.lookAroundCount = 4;
  EnemyRig enemy = MakeEnemy(World().GetWorld(), {0, 0, 0}, 100.0f, settings);
  enemy.movement->Initialize();
  engine::SceneObject& target = Target({5, 0, 0});
  enemy.movement->SetCurrentTarget(&target.GetTransform());
  enemy.movement->LookAround(true);
  // Past the right bound and on the way back left.
  while (enemy.movement->CurrentLookAroundCount() == 0) Step();
  // The count becomes 1 when the first sweep ends at the right bound; five more frames put the
  // enemy on its way back.
  Step(5);
  const float yawAtRestart = enemy.Yaw();
  int raised = 0;
  // Added after the first LookAround, so it hears only the second, which must raise nothing
  // because the enemy is already looking around.
  enemy.movement->OnLookAround.Add([&](bool) { ++raised; });
  enemy.movement->LookAround(true);
  EXPECT_EQ(raised, 0);
  EXPECT_EQ(enemy.movement->CurrentLookAroundCount(), 1);
  Step();
  EXPECT_LT(yaw_angles::Wrap(enemy.Yaw() - yawAtRestart), 0.0f);  // still sweeping left
}

// Turning towards a target across yaw 0 walks or waits exactly as it does
// across yaw 180: the turn is measured the short way round.
TEST_F(EnemyMovementTest, TurningAcrossYawZeroBehavesAsAnywhereElse) {
  struct Case {
    const char* name;
    float facing;
    float towards;
  };
  // Rows come in pairs with the same ten-degree turn. From 5 to 355 is -10 the short way but 350
  // by plain subtraction, while 185 to 175 is -10 either way. The comparisons after the loop index
  // speeds in this order, so rows cannot be moved freely.
  const Case cases[] = {
      {"right of the target near 0", 5.0f, 355.0f},
      {"right of the target near 180", 185.0f, 175.0f},
      {"left of the target near 0", 355.0f, 5.0f},
      {"left of the target near 180", 175.0f, 185.0f},
  };
  std::vector<float> speeds;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    testing_support::TestWorld& fresh = World();
    EnemySettings settings;
    settings.rotationVelocity = 2.0f;
    settings.acceleration = 1.0f;
    EnemyRig enemy = MakeEnemy(fresh.GetWorld(), {0, 0, 0}, c.facing, settings);
    engine::SceneObject& target = fresh.GetWorld().CreateObject("Target");
    target.GetTransform().SetPosition(yaw_angles::AboutVertical(c.towards) * glm::vec3(0, 0, 20));
    enemy.movement->Initialize();
    enemy.movement->SetCurrentTarget(&target.GetTransform());
    fresh.Step(3);
    speeds.push_back(glm::length(enemy.body->Velocity()));
  }
  EXPECT_NEAR(speeds[0], speeds[1], 1e-3f);
  EXPECT_NEAR(speeds[2], speeds[3], 1e-3f);
  // Turning left or right by the same angle walks or waits the same.
  EXPECT_NEAR(speeds[0], speeds[2], 1e-3f);
}

TEST_F(EnemyMovementTest, DisposeFreezesTheBodyAndInitializeGivesItBack) {
  EnemyRig enemy = MakeEnemy(World().GetWorld(), {0, 0, 0}, 0.0f);
  enemy.movement->Initialize();
  EXPECT_FALSE(enemy.body->IsKinematic());
  EXPECT_TRUE(enemy.collider->Enabled());
  enemy.movement->Dispose();
  EXPECT_EQ(enemy.body->Constraints(), static_cast<uint32_t>(engine::FreezeAll));
  EXPECT_TRUE(enemy.body->IsKinematic());
  EXPECT_FALSE(enemy.collider->Enabled());
  EXPECT_FALSE(enemy.movement->Enabled());
  // Initialize has to undo Dispose: the constraints return to the FreezeRotation that MakeEnemy
  // set, not the FreezeAll left behind.
  enemy.movement->Initialize();
  EXPECT_EQ(enemy.body->Constraints(), static_cast<uint32_t>(engine::FreezeRotation));
}

TEST_F(EnemyMovementTest, OutOfRangeAuthoredValuesAreClampedWithOneWarning) {
  EnemySettings settings;
  settings.speed = -2.0f;
  settings.lookAroundTime = 0.0f;
  EnemyRig enemy = MakeEnemy(World().GetWorld(), {0, 0, 0}, 0.0f, settings);
  engine::SceneObject& target = Target({0, 0, 10});
  testing_support::ScopedLogCapture log;
  // Two fields are out of range and Initialize runs twice, yet one warning in total is expected.
  enemy.movement->Initialize();
  enemy.movement->Dispose();
  enemy.movement->Initialize();
  EXPECT_EQ(log.Warnings(), 1);
  enemy.movement->SetCurrentTarget(&target.GetTransform());
  enemy.movement->LookAround(true);
  Step(30);
  // A speed of -2 counts as zero, so the enemy stands although its target is ten units off. The
  // yaw check would catch a division by the authored zero time, which gives infinity or NaN.
  EXPECT_NEAR(glm::length(enemy.body->Velocity()), 0.0f, 1e-4f);
  EXPECT_TRUE(std::isfinite(enemy.Yaw()));
}

}  // namespace
