// The generated gun enemy: the pistol sits in its right hand pointing the
// enemy's way with the muzzle clear of its own body, and once it sees the
// player its own animator cues the shots that hurt the player.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "characters/animation/character_animation_controller.h"
#include "characters/enemy_character.h"
#include "characters/health/auto_damage_controller.h"
#include "characters/weapons/guns/gun_base.h"
#include "characters/weapons/weapon_controller.h"
#include "engine/animation/animation.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "guns_fixture.h"
#include "support/log_capture.h"

namespace {

// Adds a floor and the generated enemy to the arena, whose fixture supplies the world and the
// player's health.
class GunEnemyFigure : public guns_fixture::ArenaTest {
 protected:
  // Puts the enemy `distance` along z and turns it half round about the y axis, so that it looks
  // back towards the origin.
  EnemyCharacter& SpawnFacingThePlayer(float distance) {
    engine::SceneObject& ground = world.GetWorld().CreateObject("Ground");
    // The box is 1 high and centred at -0.5, so its top lies at y = 0, the height at which the
    // enemy is placed.
    ground.GetTransform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<engine::BoxCollider>().SetSize({40, 1, 40});
    auto source = world.GetResources().LoadTemplate("Prefabs/Characters/GunEnemy");
    // EXPECT and not ASSERT, as a fatal assertion can only be used in a function that returns
    // void.
    EXPECT_NE(source, nullptr);
    engine::SceneObject& object = engine::Instantiate(*source);
    object.GetTransform().SetPosition({0, 0, distance});
    object.GetTransform().SetRotation(glm::angleAxis(glm::pi<float>(), glm::vec3(0, 1, 0)));
    world.Step();
    auto* enemy = object.GetComponent<EnemyCharacter>();
    EXPECT_NE(enemy, nullptr);
    enemy->Initialize();
    return *enemy;
  }
};

TEST_F(GunEnemyFigure, ItHoldsThePistolOutAlongItsAimClearOfItsOwnBody) {
  // Opened before the spawn, so that lines logged while the prefab loads count as well.
  testing_support::ScopedLogCapture log;
  EnemyCharacter& enemy = SpawnFacingThePlayer(8.0f);
  ASSERT_EQ(enemy.WeaponController()->Weapons().size(), 1u);
  auto* gun = dynamic_cast<GunBase*>(enemy.WeaponController()->Weapons().front());
  ASSERT_NE(gun, nullptr) << "the weapon controller lists the nested pistol";
  EXPECT_EQ(gun->WeaponType(), WeaponType::Pistol);
  EXPECT_TRUE(gun->GetTransform().IsChildOf(*enemy.CenterPoint())) << "held in the figure's hand";
  engine::Animator& animator = *enemy.GetSceneObject().GetComponentInChildren<engine::Animator>();
  EXPECT_EQ(animator.GetInteger("GunIndex"), static_cast<int>(WeaponType::Pistol));

  // Raises the targeting event directly, so the aim does not depend on the enemy noticing anything
  // first.
  enemy.AutoDamageController()->OnSwitchTargeting.Invoke(true);
  // Waits up to 60 frames for the second layer to reach the aiming state. Running out of frames is
  // no failure here; the checks on the barrel below have to show it.
  for (int frame = 0; frame < 60 && animator.GetCurrentAnimatorStateInfo(1).name != "Targeting"; ++frame) world.Step();
  world.Step(30);  // the aim is up
  engine::Transform* muzzle = gun->GetTransform().Find("Muzzle");
  ASSERT_NE(muzzle, nullptr);
  const glm::vec3 forward = enemy.GetTransform().Forward();
  // A dot product of 0.97 allows about 14 degrees between the barrel and the enemy's forward
  // direction.
  EXPECT_GT(glm::dot(muzzle->Forward(), forward), 0.97f) << "the barrel points the enemy's way";
  // Only x and z are used, so this is the distance from the upright line through the enemy,
  // whatever the muzzle's height.
  const glm::vec3 fromAxis = muzzle->Position() - enemy.GetTransform().Position();
  EXPECT_GT(glm::length(glm::vec2(fromAxis.x, fromAxis.z)), 0.3f + 0.25f) << "well outside its capsule";
  EXPECT_GT(muzzle->Position().y, 1.0f);
  EXPECT_LT(muzzle->Position().y, 1.7f) << "at shoulder height";
  // No collider of its own sits at the muzzle or on the first stretch of the shot's path.
  engine::PhysicsWorld& physics = world.GetPhysics();
  auto own = [&](engine::Collider* collider) {
    return collider && collider->GetTransform().IsChildOf(enemy.GetTransform());
  };
  // The sphere covers the muzzle point itself and the ray below the first unit in front of it.
  // Triggers are left out of both.
  for (engine::Collider* collider : physics.OverlapSphere(muzzle->Position(), 0.05f, engine::kAllLayers,
                                                          engine::QueryTriggers::Ignore)) {
    EXPECT_FALSE(own(collider)) << collider->GetSceneObject().Name();
  }
  for (const engine::RaycastHit& hit : physics.RayCastAll(muzzle->Position(), muzzle->Forward(), 1.0f, engine::kAllLayers,
                                                          engine::QueryTriggers::Ignore)) {
    EXPECT_FALSE(own(hit.collider)) << hit.collider->GetSceneObject().Name();
  }
  // Any line at all fails this test, even one that only informs.
  for (const auto& line : log.Lines()) ADD_FAILURE() << line.text;
}

TEST_F(GunEnemyFigure, SeeingThePlayerItShootsThroughItsOwnAnimation) {
  testing_support::ScopedLogCapture log;
  EnemyCharacter& enemy = SpawnFacingThePlayer(7.0f);
  engine::Animator& animator = *enemy.GetSceneObject().GetComponentInChildren<engine::Animator>();
  enemy.AutoDamageController()->OnSwitchTargeting.Invoke(true);
  bool shotPlayed = false;
  // Gives the enemy 360 frames and stops at the first loss of health.
  for (int frame = 0; frame < 60 * 6 && PlayerHealth().CurrentHealth() >= PlayerHealth().StartHealth(); ++frame) {
    world.Step();
    // Remembered from frame to frame, because the Shot state may be over by the time the player is
    // hurt.
    shotPlayed = shotPlayed || animator.GetCurrentAnimatorStateInfo(1).name == "Shot";
  }
  EXPECT_TRUE(shotPlayed) << "the shot's clip plays and cues the pistol";
  EXPECT_LT(PlayerHealth().CurrentHealth(), PlayerHealth().StartHealth());
  for (const auto& line : log.Lines()) {
    // The arena's stand-in player has none of the real one's object groups.
    if (line.text.find("player object group") != std::string::npos) continue;
    // Plain information is let through here; warnings and errors still fail the test.
    if (line.level != engine::LogLevel::Info) ADD_FAILURE() << line.text;
  }
}

}  // namespace
