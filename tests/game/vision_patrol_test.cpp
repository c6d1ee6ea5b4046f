/*
 * Walks an enemy along patrol points and checks the order of its targets, the wait at each point
 * and what interrupts it. Build makes the enemy, its sight and the patrol, fills in the patrol's
 * fields and initialises the movement; the tests then step frames and read the target's name and
 * the waiting flag. Seeing the player is played by raising the vision event by hand. Frame counts
 * assume 60 frames a second.
 */
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "movement_fixture.h"
#include "support/log_capture.h"

namespace {

using movement_testing::AddSight;
using movement_testing::EnemyRig;
using movement_testing::EnemySettings;
using movement_testing::MakeEnemy;
using movement_testing::MovementTest;
using movement_testing::RefTo;
using movement_testing::SetField;
using movement_testing::SightRig;

// 15 frames at 60 a second; the tests step just short of and just past that number.
constexpr float kWait = 0.25f;  // seconds

// A walking enemy with a patrol over named points; the sight rig is there for
// the patrol to listen to, its rays find nothing.
class PatrolTest : public MovementTest {
 protected:
  // Speed, acceleration and minimum distance are overwritten whatever the caller passes; other
  // settings, such as the rotation velocity, are kept. The patrol's fields are filled before the
  // movement is initialised. Points are named from P1 in the order given.
  void Build(CustomEnemyPatrolType type, const std::vector<glm::vec3>& points, EnemySettings settings = {}) {
    settings.speed = 4.0f;
    settings.acceleration = 1.0f;
    settings.minDistanceToTarget = 0.1f;
    enemy = MakeEnemy(World().GetWorld(), {0, 0, 0}, 0.0f, settings);
    sight = AddSight(World().GetWorld(), enemy);
    std::vector<engine::Ref<engine::SceneObject>> refs;
    for (size_t i = 0; i < points.size(); ++i) refs.push_back(RefTo(Object("P" + std::to_string(i + 1), points[i])));
    patrol = &enemy.root->AddComponent<CustomPatrol>();
    SetField(*patrol, "_type", type);
    SetField(*patrol, "_character", engine::Ref<EnemyCharacter>(enemy.character));
    SetField(*patrol, "_moveAccuracy", 0.2f);
    SetField(*patrol, "_waitDelay", kWait);
    SetField(*patrol, "_patrolTargets", refs);
    enemy.movement->Initialize();
  }
  // A dash stands for no target, so a test can compare names without checking for null.
  std::string TargetName() const {
    engine::Transform* target = enemy.movement->CurrentTarget();
    return target ? target->GetSceneObject().Name() : "-";
  }
  // The targets in the order the enemy takes them, over `frames` frames.
  std::vector<std::string> Visits(int frames) {
    // A name is added only when it differs from the last one, so a target held for many frames
    // counts once.
    std::vector<std::string> visits;
    for (int frame = 0; frame < frames; ++frame) {
      Step();
      const std::string name = TargetName();
      if (visits.empty() || visits.back() != name) visits.push_back(name);
    }
    return visits;
  }
  // The route as the patrol expanded it, which for a rewind is longer than the list of points it
  // was given.
  std::vector<std::string> RouteNames() const {
    std::vector<std::string> names;
    for (const auto& point : patrol->Targets()) names.push_back(point->Name());
    return names;
  }

  EnemyRig enemy;
  SightRig sight;
  CustomPatrol* patrol = nullptr;
};

TEST_F(PatrolTest, RoutesWalkThePointsAsTheirTypeSays) {
  using Names = std::vector<std::string>;
  struct Case {
    const char* name;
    CustomEnemyPatrolType type;
    size_t points;
    Names route;
  };
  // A rewind goes out and back without repeating either end: four points give six entries, and
  // after the last P2 the route starts again at P1. With two points nothing lies between the ends,
  // so it equals a loop.
  const Case cases[] = {
      {"loop", CustomEnemyPatrolType::Loop, 3, {"P1", "P2", "P3"}},
      {"rewind of four", CustomEnemyPatrolType::Rewind, 4, {"P1", "P2", "P3", "P4", "P3", "P2"}},
      {"rewind of two", CustomEnemyPatrolType::Rewind, 2, {"P1", "P2"}},
      {"rewind of one", CustomEnemyPatrolType::Rewind, 1, {"P1"}},
      {"facing only", CustomEnemyPatrolType::FacingOnly, 2, {"P1", "P2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    std::vector<glm::vec3> points;
    for (size_t i = 0; i < c.points; ++i) points.push_back({static_cast<float>(i), 0.0f, 3.0f});
    Build(c.type, points);
    Step();
    EXPECT_EQ(RouteNames(), c.route);
    EXPECT_EQ(patrol->CurrentPathIndex(), 0);
    EXPECT_EQ(TargetName(), "P1");
  }
}

TEST_F(PatrolTest, ARewindPatrolWalksForthAndBack) {
  Build(CustomEnemyPatrolType::Rewind, {{0, 0, 3}, {3, 0, 3}, {3, 0, 6}, {0, 0, 6}});
  // Each leg is 3 metres, under a second at full speed, plus a quarter second of waiting; 20
  // seconds leave ample room for eight targets. The last two of the eight show the route starting
  // over.
  const std::vector<std::string> visits = Visits(60 * 20);
  ASSERT_GE(visits.size(), 8u);
  EXPECT_EQ(std::vector<std::string>(visits.begin(), visits.begin() + 8),
            (std::vector<std::string>{"P1", "P2", "P3", "P4", "P3", "P2", "P1", "P2"}));
}

TEST_F(PatrolTest, AnEnemyReachesItsPointAndWaitsThereBeforeGoingOn) {
  Build(CustomEnemyPatrolType::Loop, {{0, 0, 4}, {4, 0, 4}});
  int frames = 0;
  // The limit of ten seconds turns an enemy that never arrives into a failed check instead of an
  // endless loop.
  while (!patrol->IsWaiting() && frames < 600) {
    Step();
    ++frames;
  }
  ASSERT_TRUE(patrol->IsWaiting());
  const glm::vec3 at = enemy.centerPoint->GetTransform().Position();
  EXPECT_NEAR(at.x, 0.0f, 0.2f);
  EXPECT_NEAR(at.z, 4.0f, 0.2f);
  // 13 of the 15 frames: the wait is still on. The four frames after it pass the end, and with P2
  // over 5 metres off the enemy is walking again.
  Step(static_cast<int>(kWait * 60.0f) - 2);
  EXPECT_EQ(TargetName(), "P1");
  Step(4);
  EXPECT_EQ(TargetName(), "P2");
  EXPECT_FALSE(patrol->IsWaiting());
}

TEST_F(PatrolTest, AFacingOnlyEnemyTurnsToEachPointWithoutWalking) {
  EnemySettings settings;
  settings.rotationVelocity = 3.0f;
  // The points lie to one side, behind and to the other side of an enemy that starts facing +z, so
  // it has to turn for each of them.
  Build(CustomEnemyPatrolType::FacingOnly, {{5, 0, 0}, {0, 0, -5}, {-5, 0, 0}}, settings);
  Step();
  EXPECT_FALSE(enemy.movement->ShouldCheckPosition());
  std::vector<std::string> visits;
  for (int frame = 0; frame < 60 * 8; ++frame) {
    Step();
    if (patrol->IsWaiting()) {
      // Waiting only once it faces the point within the threshold.
      glm::vec3 toPoint = enemy.movement->CurrentTarget()->Position() - enemy.centerPoint->GetTransform().Position();
      toPoint.y = 0.0f;
      // A dot product of 0.9 allows about 26 degrees between the facing and the point.
      EXPECT_GT(glm::dot(enemy.centerPoint->GetTransform().Forward(), glm::normalize(toPoint)), 0.9f);
    }
    if (visits.empty() || visits.back() != TargetName()) visits.push_back(TargetName());
  }
  ASSERT_GE(visits.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(visits.begin(), visits.begin() + 4),
            (std::vector<std::string>{"P1", "P2", "P3", "P1"}));
  EXPECT_NEAR(glm::length(enemy.root->GetTransform().Position()), 0.0f, 1e-3f);
}

TEST_F(PatrolTest, SeeingThePlayerHoldsThePatrolAndLosingItCancelsThePendingWait) {
  Build(CustomEnemyPatrolType::Loop, {{0, 0, 2}, {4, 0, 2}});
  while (!patrol->IsWaiting()) Step();
  // Two seconds are eight times the wait, so only the sighting can keep the enemy at P1.
  sight.vision->OnSwitchPlayerVision.Invoke(true);
  Step(60 * 2);
  EXPECT_EQ(TargetName(), "P1");
  EXPECT_TRUE(patrol->IsWaiting());

  sight.vision->OnSwitchPlayerVision.Invoke(false);
  // Checked before any step: losing sight has to drop the wait at once, and the next frame starts
  // a new one.
  EXPECT_FALSE(patrol->IsWaiting());
  Step();
  EXPECT_TRUE(patrol->IsWaiting());  // still at P1: a fresh wait starts
  Step(static_cast<int>(kWait * 60.0f) + 2);
  EXPECT_EQ(TargetName(), "P2");

  // Sight lost in the middle of a wait: the old wait never fires.
  while (!patrol->IsWaiting()) Step();
  // 7 frames of the wait pass before sight flips on and off, and 9 follow. The old wait would have
  // ended at 15 of these 16 frames, while the new one is at most 9 frames old, so P2 must still be
  // the target.
  Step(static_cast<int>(kWait * 60.0f) / 2);
  sight.vision->OnSwitchPlayerVision.Invoke(true);
  sight.vision->OnSwitchPlayerVision.Invoke(false);
  Step(static_cast<int>(kWait * 60.0f) / 2 + 2);
  EXPECT_EQ(TargetName(), "P2");
}

TEST_F(PatrolTest, ARouteWithoutPointsIsReportedOnceAndTheEnemyStands) {
  testing_support::ScopedLogCapture log;
  Build(CustomEnemyPatrolType::Rewind, {});
  Step(30);
  // 30 frames and one warning: an empty route is not reported again on each frame.
  EXPECT_EQ(log.Warnings(), 1);
  EXPECT_EQ(TargetName(), "-");
  EXPECT_NEAR(glm::length(enemy.root->GetTransform().Position()), 0.0f, 1e-3f);
}

TEST_F(PatrolTest, WithTypeNoneTheEnemyStandsWhereItIs) {
  Build(CustomEnemyPatrolType::None, {{0, 0, 3}});
  Step(60);
  EXPECT_EQ(TargetName(), "-");
  // The one point handed to Build stays out of the route, since this type makes none.
  EXPECT_TRUE(patrol->Targets().empty());
}

}  // namespace
