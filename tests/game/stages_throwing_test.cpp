// The throwing stage in a built level: the thrower replaces the player once
// the camera has turned, taps throw blades at the tapped spot, the thrower
// looks at the nearest living enemy, enemies reaching it lose the level, and
// the last kill gives the run back to the player.
#include <vector>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "characters/health/health_component.h"
#include "characters/movement/movement_controller_enemy.h"
#include "characters/stages/vantrel_player.h"
#include "characters/vision/custom_patrol.h"
#include "engine/slicing/kit/slicer.h"
#include "stages/directional_flight_slicer.h"
#include "stages_fixture.h"

namespace {

using stages_testing::StagesWorld;

constexpr int kSwitchFrames = 12;  // the camera switch and a frame to spare

class ThrowingStageTest : public ::testing::Test {
 protected:
  // Collects the level's results from the start, so a test can tell a run that goes on (empty)
  // from one loss (a single false) and from a loss reported twice.
  ThrowingStageTest() { fixture.level->OnLevelFinished.Add([this](bool isWin) { results.push_back(isWin); }); }

  VantrelPlayer& Thrower() { return *fixture.Throwing().VantrelPlayer(); }
  // The blades thrown so far, under the level's spawn root.
  std::vector<DirectionalFlightSlicer*> Thrown() {
    // Looks at the direct children of the spawn root and takes switched-off blades too, so the
    // list is a count of throws so far and not of blades in flight.
    std::vector<DirectionalFlightSlicer*> blades;
    engine::Transform& root = *fixture.level->IngameSpawnObjectsRoot();
    for (size_t i = 0; i < root.ChildCount(); ++i) {
      if (auto* blade = root.GetChild(i).GetSceneObject().GetComponent<DirectionalFlightSlicer>()) blades.push_back(blade);
    }
    return blades;
  }

  StagesWorld fixture;
  std::vector<bool> results;
};

TEST_F(ThrowingStageTest, TheThrowerIsMadeSwitchedOffHoldingAHarmlessBlade) {
  VantrelPlayer& thrower = Thrower();
  EXPECT_FALSE(thrower.GetSceneObject().ActiveSelf());
  // The cast gives null if the weapon is of another kind, so the assertion checks the type as well
  // as the presence of the held blade.
  auto* held = dynamic_cast<FlightSlicerBase*>(thrower.Weapon());
  ASSERT_NE(held, nullptr);
  EXPECT_FALSE(held->IsActive());
  EXPECT_FALSE(held->GetSceneObject().GetComponent<engine::Collider>()->Enabled()) << "the held blade cuts nobody";
}

TEST_F(ThrowingStageTest, TheThrowerTakesOverOnlyOnceTheCameraHasTurned) {
  CharacterBase& enemy = fixture.Enemy({0, 0, 12});
  fixture.EnterThrowing({&enemy});
  auto* movement = dynamic_cast<MovementControllerEnemy*>(enemy.MovementController());
  ASSERT_NE(movement, nullptr);
  // The enemies are sent at the thrower as soon as the stage is entered, while it is still
  // switched off and the player is still the one shown. The swap itself waits for the camera.
  EXPECT_EQ(movement->CurrentTarget(), &Thrower().GetTransform()) << "the enemies walk at the thrower";
  EXPECT_EQ(fixture.Camera().CurrentCameraType(), "VantrelTargeting");
  EXPECT_TRUE(fixture.Player().GetSceneObject().ActiveSelf());

  fixture.Tap({360, 900});
  EXPECT_TRUE(Thrown().empty()) << "a tap during the switch throws nothing";

  fixture.world.Step(kSwitchFrames);
  EXPECT_FALSE(fixture.Player().GetSceneObject().ActiveSelf());
  EXPECT_TRUE(Thrower().GetSceneObject().ActiveSelf());
  // Exact equality is meant: the thrower takes over the player's position as it is, so that the
  // change of figure shows no jump.
  EXPECT_EQ(Thrower().GetTransform().Position(), fixture.Player().GetTransform().Position());
  EXPECT_EQ(fixture.screens.Last(), "VantrelScreen");
}

TEST_F(ThrowingStageTest, ATapThrowsABladeAtTheTappedSpot) {
  // The enemy stands far off to the side of the tapped spot, so the blade meets the ground there
  // and not a body.
  CharacterBase& enemy = fixture.Enemy({6, 0, 20});
  fixture.EnterThrowing({&enemy});
  // The tap position is projected through the camera, so the camera has to be at rest first: 12
  // frames for the switch and 30 more for the turn.
  fixture.world.Step(kSwitchFrames + 30);  // the camera point has turned to the enemy

  const glm::vec3 spot{-1.5f, 0.0f, 7.0f};
  fixture.Tap(fixture.ScreenOf(spot));
  std::vector<DirectionalFlightSlicer*> blades = Thrown();
  ASSERT_EQ(blades.size(), 1u);
  DirectionalFlightSlicer& blade = *blades[0];
  EXPECT_TRUE(blade.GetSceneObject().GetComponent<engine::Collider>()->Enabled()) << "the thrown copy cuts";
  // The expected direction runs from the weapon in the hand to the spot, not from the thrower's
  // feet. A dot product above 0.999 allows an error of about 2.5 degrees.
  const glm::vec3 start = Thrower().Weapon()->GetTransform().Position();
  EXPECT_GT(glm::dot(blade.GetTransform().Forward(), glm::normalize(spot - start)), 0.999f);

  // It flies until the ground stops it, at the tapped spot.
  fixture.world.Step(60);
  EXPECT_FALSE(blade.GetSceneObject().ActiveSelf()) << "the ground destroys the blade";
  EXPECT_LT(glm::distance(blade.GetTransform().Position(), spot), 0.6f);

  // Every tap throws; one into the sky flies to the far end of the reach.
  fixture.Tap({360, 5});
  // The first blade is switched off by now but still lies under the spawn root, so two throws give
  // a count of 2.
  EXPECT_EQ(Thrown().size(), 2u);
}

TEST_F(ThrowingStageTest, ABladeThrownAtAnEnemyCutsIt) {
  CharacterBase& enemy = fixture.Enemy({0, 0, 9});
  fixture.EnterThrowing({&enemy});
  fixture.world.Step(kSwitchFrames + 30);
  fixture.Tap(fixture.ScreenOf(enemy.CenterPoint()->Position()));
  fixture.world.Step(40);
  EXPECT_GE(enemy.GetSceneObject().GetComponent<engine::Slicer>()->CutCount(), 1);
  EXPECT_FALSE(enemy.IsAlive());
  EXPECT_EQ(fixture.Throwing().KillCounter(), 0);
}

TEST_F(ThrowingStageTest, KillingTheStageEnemiesGivesTheRunBack) {
  CharacterBase& target = fixture.Enemy({0, 0, 12});
  // This enemy is not in the list given to the stage, so it must neither hold the stage open nor
  // be killed by its end.
  CharacterBase& bystander = fixture.Enemy({8, 0, 30});
  fixture.EnterThrowing({&target});
  fixture.world.Step(kSwitchFrames);
  // No frame is stepped between the kill and the checks, so the hand-over to the player has to
  // happen within the kill itself.
  target.HealthComponent()->ForceKill(CharacterKillType::Ragdoll);
  EXPECT_TRUE(bystander.IsAlive());
  EXPECT_TRUE(fixture.Player().GetSceneObject().ActiveSelf());
  EXPECT_FALSE(Thrower().GetSceneObject().ActiveSelf());
  EXPECT_EQ(fixture.Camera().CurrentCameraType(), "ThirdPersonCamera");
  EXPECT_EQ(fixture.screens.Last(), "GameScreen");
  EXPECT_FALSE(fixture.Trigger().IsActive());
  EXPECT_TRUE(results.empty());
  fixture.Tap({360, 900});
  fixture.world.Step();
  EXPECT_TRUE(Thrown().empty()) << "the stage reader is off again";
}

TEST_F(ThrowingStageTest, AnEnemyReachingTheThrowerLosesTheLevel) {
  CharacterBase& enemy = fixture.Enemy({0, 0, 12});
  fixture.EnterThrowing({&enemy});
  fixture.world.Step(kSwitchFrames);
  // Moves the enemy to within 0.3 metres instead of letting it walk there. It stays that close for
  // five frames, and the level must still be lost just once.
  enemy.GetTransform().SetPosition(Thrower().GetTransform().Position() + glm::vec3(0, 0, 0.3f));
  fixture.world.Step(5);
  EXPECT_EQ(results, (std::vector<bool>{false}));
}

TEST_F(ThrowingStageTest, APatrollingEnemyWaitingAtItsPointStillWalksAtTheThrower) {
  CharacterBase& enemy = fixture.Enemy({0, 0, 12});
  // The first point lies exactly where the enemy stands, so the patrol has arrived at once and
  // starts its wait. The second point gives it somewhere to walk to when the wait ends.
  engine::SceneObject& post = fixture.world.GetWorld().CreateObject("Post");
  post.GetTransform().SetPosition({0, 0, 12});
  engine::SceneObject& next = fixture.world.GetWorld().CreateObject("NextPost");
  next.GetTransform().SetPosition({4, 0, 12});
  auto* patrol = enemy.GetSceneObject().GetComponent<CustomPatrol>();
  ASSERT_NE(patrol, nullptr);
  testing_support::SetField(*patrol, "_type", CustomEnemyPatrolType::Loop);
  testing_support::SetField(*patrol, "_waitDelay", 0.5f);
  testing_support::SetField(*patrol, "_patrolTargets",
                            std::vector<engine::Ref<engine::SceneObject>>{engine::Ref<engine::SceneObject>(&post),
                                                                          engine::Ref<engine::SceneObject>(&next)});
  fixture.world.Step(3);
  ASSERT_TRUE(patrol->IsWaiting()) << "standing on its first point";

  fixture.EnterThrowing({&enemy});
  // Sixty frames are about a second, twice the 0.5 second wait. A patrol still running would have
  // set the next post as the target by then.
  fixture.world.Step(60);  // well past the patrol's wait
  auto* movement = dynamic_cast<MovementControllerEnemy*>(enemy.MovementController());
  ASSERT_NE(movement, nullptr);
  EXPECT_EQ(movement->CurrentTarget(), &Thrower().GetTransform());
}

TEST_F(ThrowingStageTest, TheThrowerLooksAtTheNearestLivingEnemy) {
  // From the middle line, near and tied are both sqrt(9 + 36), about 6.7 metres away, and far is
  // 15. The tie is decided by the order of the list handed to the stage, so that order matters
  // here.
  CharacterBase& near = fixture.Enemy({-3, 0, 6});
  CharacterBase& tied = fixture.Enemy({3, 0, 6});
  CharacterBase& far = fixture.Enemy({0, 0, 15});
  fixture.EnterThrowing({&near, &tied, &far});
  fixture.world.Step();
  EXPECT_EQ(fixture.Trigger().CurrentFocusEnemy(), &near) << "the first listed wins a tie";
  near.HealthComponent()->ForceKill(CharacterKillType::Ragdoll);
  fixture.world.Step();
  EXPECT_EQ(fixture.Trigger().CurrentFocusEnemy(), &tied);
  tied.HealthComponent()->ForceKill(CharacterKillType::Ragdoll);
  // The focus itself changes in one frame, but the camera point turns toward it gradually, so 30
  // frames pass before its direction is measured.
  fixture.world.Step(30);
  EXPECT_EQ(fixture.Trigger().CurrentFocusEnemy(), &far);
  const glm::vec3 toFar = far.CenterPoint()->Position() - Thrower().CameraPoint()->Position();
  EXPECT_GT(glm::dot(Thrower().CameraPoint()->Forward(), glm::normalize(toFar)), 0.99f);
  // The last kill wins the stage, and the trigger stops following.
  far.HealthComponent()->ForceKill(CharacterKillType::Ragdoll);
  EXPECT_FALSE(fixture.Trigger().IsActive());
}

TEST_F(ThrowingStageTest, FocusingOnNothingTurnsTheCameraPointBackward) {
  // Switches the thrower on without entering the stage, so no trigger is following enemies and
  // setting a focus of its own. Null is a valid target and stands for a fixed direction to turn
  // to.
  fixture.Throwing().VantrelPlayer()->SetActive(true);
  Thrower().FocusOnTarget(nullptr);
  fixture.world.Step(30);
  EXPECT_GT(glm::dot(Thrower().CameraPoint()->Forward(), VantrelPlayer::kNoTargetForward), 0.99f);
}

}  // namespace
