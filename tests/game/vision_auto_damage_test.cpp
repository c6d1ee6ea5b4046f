/*
 * Checks how an enemy follows a player once it targets one, and how it goes back to its patrol
 * point when the follow ends. The fixture puts the enemy on its patrol point with the player about
 * 8.5 metres away on the ground. The tests then call the damage component or raise the vision and
 * death events by hand, so no ray has to find the player. The outcome is read from the movement's
 * current target and minimum distance, and from the targeting switches the fixture collects.
 */
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "characters/player_character_third_person.h"
#include "movement_fixture.h"

namespace {

using movement_testing::AddSight;
using movement_testing::EnemyRig;
using movement_testing::EnemySettings;
using movement_testing::InitializeEnemy;
using movement_testing::MakeEnemy;
using movement_testing::MovementTest;
using movement_testing::RefTo;
using movement_testing::SetField;
using movement_testing::SightRig;

// An enemy whose movement target is its patrol point, and a player standing
// away from it.
class AutoDamageTest : public MovementTest {
 protected:
  // The targeting listener is added before InitializeEnemy, so the single false that the first
  // test expects is already in the list. The patrol point becomes the target last; it is the one
  // the enemy has to return to when a follow ends.
  AutoDamageTest() {
    EnemySettings settings;
    settings.speed = 4.0f;
    settings.acceleration = 1.0f;
    settings.minDistanceToTarget = 0.1f;
    settings.lookAroundTime = 0.5f;
    enemy = MakeEnemy(World().GetWorld(), {0, 0, 0}, 0.0f, settings);
    sight = AddSight(World().GetWorld(), enemy);
    sight.damage->OnSwitchTargeting.Add([this](bool on) { targeting.push_back(on); });
    patrolPoint = &Object("PatrolPoint", {0, 0, 0});

    player = &Object("Player", {6, 0, 6}).AddComponent<PlayerCharacterThirdPerson>();
    engine::SceneObject& center = Object("PlayerCenter", {6, 0.9f, 6}, &player->GetTransform());
    SetField(*player, "_centerPoint", RefTo(center));
    SetField(*player, "_characterType", CharacterType::Player);

    InitializeEnemy(enemy, &sight);
    enemy.movement->SetCurrentTarget(&patrolPoint->GetTransform());
  }
  // Measured on the ground only: the player's centre point sits 0.9 up, and that height would
  // otherwise count as distance.
  float DistanceToPlayer() const {
    glm::vec3 d = player->CenterPoint()->Position() - enemy.Control().Position();
    d.y = 0.0f;
    return glm::length(d);
  }

  EnemyRig enemy;
  SightRig sight;
  engine::SceneObject* patrolPoint = nullptr;
  PlayerCharacterThirdPerson* player = nullptr;
  std::vector<bool> targeting;
};

TEST_F(AutoDamageTest, TheEnemyWalksAtThePlayerAndStopsItsMinimumDistanceShort) {
  EXPECT_EQ(targeting, (std::vector<bool>{false}));
  sight.damage->StartTargeting(*player);
  EXPECT_EQ(enemy.movement->CurrentTarget(), player->CenterPoint());
  // Following replaces the 0.1 of the settings with 1.5; the test of lost sight checks that 0.1
  // comes back.
  EXPECT_FLOAT_EQ(enemy.movement->CurrentMinDistanceToTarget(), 1.5f);
  Step(60 * 5);
  // Five seconds at up to 4 metres a second is ample for the roughly 7 metres to walk. The lower
  // bound catches an enemy that runs on into the player.
  EXPECT_LE(DistanceToPlayer(), 1.5f + 0.1f);
  EXPECT_GT(DistanceToPlayer(), 1.3f);
}

TEST_F(AutoDamageTest, LosingSightLooksAroundAndWalksBackToThePatrolPoint) {
  sight.damage->StartTargeting(*player);
  Step(60 * 2);
  // Drops the switches of the follow itself, so the last entry checked below comes from losing
  // sight.
  targeting.clear();
  sight.vision->OnSwitchPlayerVision.Invoke(false);
  EXPECT_EQ(enemy.movement->CurrentTarget(), &patrolPoint->GetTransform());
  EXPECT_FLOAT_EQ(enemy.movement->CurrentMinDistanceToTarget(), 0.1f);
  EXPECT_TRUE(enemy.movement->IsLookAround());
  EXPECT_TRUE(sight.find->ActiveSelf());
  EXPECT_FALSE(sight.damage->IsFoundTarget());
  ASSERT_FALSE(targeting.empty());
  EXPECT_FALSE(targeting.back());
  EXPECT_FALSE(sight.alert->ActiveSelf());

  // Two seconds at speed 4 took the enemy at most 8 metres out, so six seconds cover the half
  // second of looking around and the way home.
  Step(60 * 6);
  EXPECT_FALSE(enemy.movement->IsLookAround());
  glm::vec3 home = enemy.Control().Position();
  EXPECT_NEAR(home.x, 0.0f, 0.2f);
  EXPECT_NEAR(home.z, 0.0f, 0.2f);
}

TEST_F(AutoDamageTest, ThePlayersDeathEndsTheFollow) {
  sight.damage->StartTargeting(*player);
  player->OnCharacterKilled.Invoke(player);
  EXPECT_EQ(enemy.movement->CurrentTarget(), &patrolPoint->GetTransform());
  EXPECT_EQ(sight.damage->TargetCharacter(), nullptr);
  EXPECT_FALSE(enemy.movement->IsLookAround());
  // Unsubscribed: a second report changes nothing.
  enemy.movement->SetCurrentTarget(nullptr);
  // The target was set to null first because a handler still subscribed would put the patrol point
  // back, and that would show here.
  player->OnCharacterKilled.Invoke(player);
  EXPECT_EQ(enemy.movement->CurrentTarget(), nullptr);
}

TEST_F(AutoDamageTest, DisposeStopsTheFollowAndTheVisionNoLongerReachesIt) {
  sight.damage->StartTargeting(*player);
  sight.damage->Dispose();
  EXPECT_FALSE(sight.damage->Enabled());
  EXPECT_EQ(enemy.movement->CurrentTarget(), &patrolPoint->GetTransform());
  // Emptied after Dispose, so anything reported while disposing does not count and only the vision
  // event could fill it.
  targeting.clear();
  sight.vision->OnSwitchPlayerVision.Invoke(true);
  EXPECT_TRUE(targeting.empty());
}

}  // namespace
