/*
 * Drives a first-person player's look controller, camera and walk together and checks which point
 * each of them aims at after an event. The fixture constructor wires a level, a camera rig, the
 * player and its triggers through reflected fields, steps the world once and then initializes the
 * player, so a test starts on the default look with the walk bound for the final point. Tests hand
 * a body collider straight to OnTriggerEnter or let physics deliver it. Look and walk reset
 * separately: DefaultLookTarget leaves the walk target as it was, while EndAttack resets both.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "camera/camera_controller.h"
#include "camera/camera_info.h"
#include "characters/animation/look_controller.h"
#include "characters/animation/look_object.h"
#include "characters/collision/kill_component.h"
#include "characters/movement/movement_controller_first_person.h"
#include "characters/player_character_first_person.h"
#include "characters_fixture.h"
#include "engine/slicing/kit/sliceable.h"
#include "levels/level_base.h"
#include "support/log_capture.h"

namespace characters_testing {
namespace {

// A first-person player inside a level with a final point and a camera rig;
// its look trigger sits in front of it and its walk turns a real first-person
// movement controller.
class FirstPersonTest : public CharactersTest {
 protected:
  FirstPersonTest() {
    level = &Object("Level", {0, 0, 0}).AddComponent<LevelBase>();
    finalPoint = &Object("Final", {0, 0, 50}, &level->GetTransform());
    rig = &Object("Rig", {0, 3, -6}, &level->GetTransform());
    camera = &rig->AddComponent<CameraController>();
    CameraInfo info;
    info.Type = "Default";
    // The default type and the single entry in cameraInfos carry the same name, so a lookup by
    // type has a match.
    SetField(*camera, "defaultCameraType", std::string("Default"));
    SetField(*camera, "cameraInfos", std::vector<CameraInfo>{info});
    SetField(*level, "_finalPoint", engine::Ref<engine::SceneObject>(*finalPoint));
    SetField(*level, "_cameraController", engine::Ref<CameraController>(camera));

    player = Build<PlayerCharacterFirstPerson>("Player", {0, 0, 0});
    // Build makes a root without a parent, so the player joins the level here. The level stands at
    // the origin, which keeps local and world positions equal.
    player.root->GetTransform().SetParent(&level->GetTransform());
    firstPerson = static_cast<PlayerCharacterFirstPerson*>(player.character);
    walk = &player.root->AddComponent<MovementControllerFirstPerson>();
    SetField(*walk, "_character", engine::Ref<CharacterBase>(player.character));
    SetField(*walk, "_controlPoint", engine::Ref<engine::SceneObject>(*player.center));
    // Replaces the RecordingMovement that Build put in this field. The recorder stays on the root,
    // but the character now drives the real walk, so this must happen before Initialize.
    SetField(*firstPerson, "_movementController", engine::Ref<MovementControllerBase>(walk));

    // As a child of the player's root this point travels with the player. The camera aims at it
    // whenever no enemy is looked at.
    ahead = &Object("Ahead", {0, 1.6f, 2}, &player.root->GetTransform());
    engine::SceneObject& sight = Object("Sight", {0, 1, 3}, &player.root->GetTransform());
    // Centred at (0, 1, 3) with radius 2, the sight spans z from 1 to 5 straight ahead of the
    // player.
    sight.AddComponent<engine::SphereCollider>().SetRadius(2.0f);
    sight.GetComponent<engine::Collider>()->SetTrigger(true);
    look = &sight.AddComponent<LookController>();
    SetField(*look, "_lookTarget", engine::Ref<engine::SceneObject>(*ahead));

    engine::SceneObject& reach = Object("Reach", {0, 1, 1}, &player.root->GetTransform());
    attackTrigger = &reach.AddComponent<engine::SphereCollider>();
    attackTrigger->SetTrigger(true);
    SetField(*firstPerson, "_attackTrigger", engine::Ref<engine::Collider>(attackTrigger));
    SetField(*firstPerson, "_lookController", engine::Ref<LookController>(look));

    // The step has to come before Initialize: a rig starting later would wipe out the camera
    // target the player had just chosen.
    world_.Step();  // the rig starts, with its own look target reset
    firstPerson->Initialize();
  }

  // An enemy whose body collider can be cut.
  Figure SliceableEnemy(glm::vec3 at) {
    Figure enemy = Build<EnemyCharacter>("Enemy", at);
    // Sits on the same object as the collider that the look receives; an enemy body without it is
    // ignored.
    enemy.body->AddComponent<engine::Sliceable>();
    return enemy;
  }

  // Dereferences without a check, so it takes only figures that Build has filled.
  engine::Collider& BodyCollider(const Figure& figure) { return *figure.body->GetComponent<engine::Collider>(); }

  // Where camera and walk point, and whether the camera follows the target's forward.
  void ExpectLookingAt(engine::Transform* point) {
    // Targets are compared as pointers, so another object at the same position would not pass.
    EXPECT_EQ(look->CurrentLookTarget(), point);
    EXPECT_EQ(camera->CurrentLookTarget(), point);
    EXPECT_EQ(walk->CurrentTarget(), point);
    EXPECT_FALSE(camera->UseLookForward());
  }

  // In the default state the look itself holds null while the camera holds the Ahead point. The
  // walk is left out because resetting the look does not move it; tests that care check it
  // separately.
  void ExpectDefaultLook() {
    EXPECT_EQ(look->CurrentLookTarget(), nullptr);
    EXPECT_EQ(camera->CurrentLookTarget(), &ahead->GetTransform());
    EXPECT_TRUE(camera->UseLookForward());
  }

  LevelBase* level = nullptr;
  engine::SceneObject* finalPoint = nullptr;
  engine::SceneObject* rig = nullptr;
  CameraController* camera = nullptr;
  Figure player;
  PlayerCharacterFirstPerson* firstPerson = nullptr;
  MovementControllerFirstPerson* walk = nullptr;
  engine::SceneObject* ahead = nullptr;
  LookController* look = nullptr;
  engine::Collider* attackTrigger = nullptr;
};

TEST_F(FirstPersonTest, InitializeWalksToTheFinalPointWithTheDefaultLook) {
  EXPECT_EQ(firstPerson->MovementControllerFirstPerson(), walk);
  EXPECT_EQ(walk->CurrentTarget(), &finalPoint->GetTransform());
  ExpectDefaultLook();
  EXPECT_EQ(firstPerson->StartAttackEvent.Count(), 1u) << "it starts with its do-nothing handler";
}

// Bodies from earlier rows stay in the world, but no step runs inside the loop, so only the direct
// OnTriggerEnter calls reach the look.
TEST_F(FirstPersonTest, TheLookTurnsOnlyToUnmarkedSliceableEnemyBodies) {
  enum class Body { SliceableEnemy, NotSliceable, Hostage, Killer };
  struct Case {
    std::string name;
    Body body;
    bool alreadyLooking;
    bool looks;
  };
  const Case cases[] = {
      {"sliceable enemy body", Body::SliceableEnemy, false, true},
      {"body without a sliceable", Body::NotSliceable, false, false},
      {"sliceable body of a hostage", Body::Hostage, false, false},
      {"body marked with KillComponent", Body::Killer, false, false},
      {"second enemy while one is looked at", Body::SliceableEnemy, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both resets are needed between rows. DefaultLookTarget frees the look and the camera, but
    // the walk would still point at the enemy of the first row and fail the final point check in
    // the next.
    look->DefaultLookTarget();
    walk->SetCurrentTarget(&finalPoint->GetTransform());
    engine::Transform* earlier = nullptr;
    if (c.alreadyLooking) {
      Figure first = SliceableEnemy({0, 0, 4});
      look->OnTriggerEnter(BodyCollider(first));
      earlier = &first.root->GetTransform();
      ASSERT_EQ(look->CurrentLookTarget(), earlier);
    }
    Figure other = c.body == Body::Hostage ? Build<HostageCharacter>("Hostage", {1, 0, 4})
                                           : Build<EnemyCharacter>("Enemy", {1, 0, 4});
    // The hostage and killer rows also get a Sliceable, so their refusal can only come from the
    // character kind or the KillComponent.
    if (c.body != Body::NotSliceable) other.body->AddComponent<engine::Sliceable>();
    if (c.body == Body::Killer) other.body->AddComponent<KillComponent>();

    look->OnTriggerEnter(BodyCollider(other));

    // In the last row looks is false and earlier is set, so all three must still aim at the first
    // enemy. The other refused rows must leave the walk on the final point too.
    if (c.looks) {
      ExpectLookingAt(&other.root->GetTransform());
    } else if (earlier) {
      ExpectLookingAt(earlier);
    } else {
      ExpectDefaultLook();
      EXPECT_EQ(walk->CurrentTarget(), &finalPoint->GetTransform());
    }
  }
}

TEST_F(FirstPersonTest, TheLookPointIsTheEnemysLookObjectElseTheEnemy) {
  Figure plain = SliceableEnemy({0, 0, 4});
  look->OnTriggerEnter(BodyCollider(plain));
  ExpectLookingAt(&plain.root->GetTransform());

  // Frees the look; while the first enemy holds it, the second would be refused whatever its look
  // point.
  look->DefaultLookTarget();
  Figure marked = SliceableEnemy({2, 0, 4});
  // The marker hangs under the model, two levels below the enemy's root and apart from the body
  // that enters, so finding it takes more than the collider's own object.
  engine::SceneObject& head = Object("Head", {2, 1.7f, 4}, &marked.model->GetTransform());
  head.AddComponent<LookObject>();
  look->OnTriggerEnter(BodyCollider(marked));
  ExpectLookingAt(&head.GetTransform());
}

TEST_F(FirstPersonTest, AnEnemyEnteringTheSightThroughPhysicsIsLookedAt) {
  Figure enemy = SliceableEnemy({0, 0, 3});
  // Gives physics at most three frames to report the overlap. If it never does, the target stays
  // null and the check below fails.
  for (int frame = 0; frame < 3 && !look->CurrentLookTarget(); ++frame) world_.Step();
  ExpectLookingAt(&enemy.root->GetTransform());
}

TEST_F(FirstPersonTest, TheLookTargetOutlivesTheEnemyUntilDefaultLookTarget) {
  Figure enemy = SliceableEnemy({0, 0, 4});
  enemy.character->Initialize();
  look->OnTriggerEnter(BodyCollider(enemy));
  enemy.health->SetCurrentHealth(0.0f);
  ASSERT_FALSE(enemy.character->IsAlive());
  world_.Step();
  ExpectLookingAt(&enemy.root->GetTransform());

  Figure next = SliceableEnemy({2, 0, 6});
  look->OnTriggerEnter(BodyCollider(next));
  EXPECT_EQ(look->CurrentLookTarget(), &enemy.root->GetTransform()) << "the dead enemy still holds the look";

  look->DefaultLookTarget();
  ExpectDefaultLook();
  EXPECT_EQ(walk->CurrentTarget(), &enemy.root->GetTransform()) << "only the end of an attack resets the walk";
  // The collider refused a moment ago is now accepted, which shows that the held target blocked it
  // and not the body itself.
  look->OnTriggerEnter(BodyCollider(next));
  ExpectLookingAt(&next.root->GetTransform());
}

TEST_F(FirstPersonTest, AttackStopsThePlayerAndEndAttackSendsItOnToTheFinalPoint) {
  Figure enemy = SliceableEnemy({0, 0, 4});
  look->OnTriggerEnter(BodyCollider(enemy));
  int started = 0;
  // The check inside runs at the moment of the announcement. Once Attack has returned, both the
  // stop and the event are past and their order can no longer be seen.
  firstPerson->StartAttackEvent.Add([&] {
    ++started;
    EXPECT_FALSE(walk->Enabled()) << "the walk stops before the attack is announced";
  });
  // Without this, the handler's check would also pass for a walk that had never been running.
  ASSERT_TRUE(walk->Enabled()) << "the character started its walk";

  firstPerson->Attack(*enemy.character);
  EXPECT_EQ(started, 1);
  EXPECT_EQ(firstPerson->CurrentEnemy(), enemy.character);
  EXPECT_TRUE(firstPerson->IsAttack());
  EXPECT_FALSE(attackTrigger->Enabled());
  ExpectLookingAt(&enemy.root->GetTransform());

  firstPerson->EndAttack();
  EXPECT_TRUE(walk->Enabled());
  EXPECT_TRUE(attackTrigger->Enabled());
  EXPECT_FALSE(firstPerson->IsAttack());
  // EndAttack clears the look by itself; the test makes no DefaultLookTarget call.
  ExpectDefaultLook();
  EXPECT_EQ(walk->CurrentTarget(), &finalPoint->GetTransform());
}

TEST_F(FirstPersonTest, APlayerOutsideAnyLevelSaysSoAndKeepsItsWalkTarget) {
  // Leaving the level takes away the route to the final point and the camera, while the player
  // keeps its own parts.
  player.root->GetTransform().SetParent(nullptr);
  engine::SceneObject& elsewhere = Object("Elsewhere", {5, 0, 5});
  walk->SetCurrentTarget(&elsewhere.GetTransform());
  testing_support::ScopedLogCapture logs;
  firstPerson->EndAttack();
  EXPECT_TRUE(logs.Contains("no level final point"));
  EXPECT_TRUE(logs.Contains("no camera"));
  EXPECT_EQ(walk->CurrentTarget(), &elsewhere.GetTransform());
  // The player's own look is cleared even though no camera could be reached.
  EXPECT_EQ(look->CurrentLookTarget(), nullptr);
}

}  // namespace
}  // namespace characters_testing
