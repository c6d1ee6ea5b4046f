// Bullets through the real physics: straight, homing and buckshot bullets
// hitting or missing characters, walls and trigger volumes.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "characters/health/object_health_component.h"
#include "characters/weapons/bullets/auto_targeting_bullet.h"
#include "characters/weapons/bullets/buckshot.h"
#include "characters/weapons/bullets/bullet_base.h"
#include "characters/weapons/guns/gun_base.h"
#include "guns_fixture.h"
#include "support/log_capture.h"

namespace {

using guns_fixture::BulletJson;
using guns_fixture::Fill;

// Targets sit on the +Z side of the player at the origin, so a bullet spawned at z = 6 with this
// rotation flies straight at the body.
const glm::quat kFacingPlayer = glm::angleAxis(glm::pi<float>(), glm::vec3(0, 1, 0));  // forward -Z

// Adds bullet and obstacle builders to the arena. Fired bullets can be destroyed while the world
// steps, so a test that checks for removal takes an engine::Ref first and tests that, not the
// plain reference.
class BulletTest : public guns_fixture::ArenaTest {
 protected:
  // A bullet from `json` at `position`, turned by `rotation`.
  BulletBase& Fire(const std::string& json, glm::vec3 position, glm::quat rotation = kFacingPlayer) {
    // The JSON must hold a bullet component, because the lookup is dereferenced without a check.
    return *Make(json, position, rotation).GetComponent<BulletBase>();
  }
  // Finds bullets the test did not create itself, such as those spawned by a gun or a buckshot.
  std::vector<BulletBase*> Bullets() { return world.GetWorld().FindObjectsOfType<BulletBase>(); }
  // A wall (a static box) or a volume; `extra` adds components.
  engine::SceneObject& Box(glm::vec3 at, glm::vec3 size, bool isTrigger, const std::string& extra = "", int layer = 0) {
    // The extra text lands right after the collider's closing brace, so it must begin with a
    // comma; when empty, the collider stays the only component.
    return Make(Fill(R"({"name": "Box", "layer": %LAYER%, "components": [{"type": "BoxCollider",
        "fields": {"size": [%X%, %Y%, %Z%], "isTrigger": %TRIGGER%}}%EXTRA%]})",
                     {{"X", std::to_string(size.x)},
                      {"Y", std::to_string(size.y)},
                      {"Z", std::to_string(size.z)},
                      {"TRIGGER", isTrigger ? "true" : "false"},
                      {"EXTRA", extra},
                      {"LAYER", std::to_string(layer)}}),
                at);
  }
};

TEST_F(BulletTest, AStraightBulletHitsThePlayerAndIsGone) {
  ASSERT_NE(Player(), nullptr);
  // The body's front face is at z = 0.3, so 5.7 m at 30 m/s takes about 12 of the 30 frames.
  // Health then goes from 10 to 6.
  BulletBase& bullet = Fire(BulletJson("DirectionalBullet", 30.0f, 4.0f), {0, 1, 6});
  const engine::Ref<BulletBase> ref(bullet);
  int announced = 0;
  // Counting calls, not setting a flag, also catches a bullet that announces its end twice.
  bullet.OnShouldDestroy.Add([&] { ++announced; });
  world.Step(30);
  EXPECT_FLOAT_EQ(PlayerHealth().CurrentHealth(), 6.0f);
  EXPECT_FALSE(ref) << "a bullet that hits is destroyed";
  EXPECT_EQ(announced, 1);
}

TEST_F(BulletTest, ALethalBulletKillsWithHealthEndAndPushesAlongItsFlight) {
  BulletBase& bullet = Fire(BulletJson("DirectionalBullet", 30.0f, 50.0f), {0, 1, 6});
  (void)bullet;
  world.Step(30);
  ASSERT_FALSE(Player()->IsAlive());
  EXPECT_EQ(PlayerHealth().KilledType(), CharacterKillType::HealthEnd);
  // A z of -1 within 1e-4 shows that neither the speed of 30 nor the force multiplier of 3 is
  // mixed into the direction.
  const glm::vec3 push = PlayerHealth().LastDamageInfo().ForceDirection;
  EXPECT_NEAR(push.z, -1.0f, 1e-4f) << "the bullet's unit forward";
  // The fixture turns off collisions between the bone's layer and both the default and player
  // layers, and the bone has no gravity. Its velocity therefore comes from the death push, not
  // from the bullet touching it.
  auto* bone = Player()->GetTransform().Find("Bone")->GetSceneObject().GetComponent<engine::Rigidbody>();
  ASSERT_NE(bone, nullptr);
  EXPECT_LT(glm::normalize(bone->Velocity()).z, -0.9f) << "the body is pushed the way the bullet flew";
}

TEST_F(BulletTest, AFastBulletDoesNotPassThroughAThinBody) {
  // 300 m/s covers 5 m a frame; only the swept body catches the hit (no look-ahead ray).
  BulletBase& bullet = Fire(BulletJson("DirectionalBullet", 300.0f, 4.0f), {0, 1, 12});
  const engine::Ref<BulletBase> ref(bullet);
  // Frame positions would run 12, 7, 2, -3, stepping right over a body that is only 0.6 m deep.
  world.Step(10);
  EXPECT_FLOAT_EQ(PlayerHealth().CurrentHealth(), 6.0f);
  EXPECT_FALSE(ref);
}

TEST_F(BulletTest, ABulletThatMissesFliesOnAtItsSpeed) {
  // The identity rotation faces +Z, so this bullet starts at z = 6 and moves away from the player.
  BulletBase& bullet = Fire(BulletJson("DirectionalBullet", 6.0f, 4.0f, 1.0f), {0, 1, 6}, glm::quat(1, 0, 0, 0));
  const engine::Ref<BulletBase> ref(bullet);
  world.Step(60);
  ASSERT_TRUE(ref);
  EXPECT_NEAR(bullet.GetTransform().Position().z, 12.0f, 0.25f) << "6 m in one second, away from the player";
  EXPECT_FLOAT_EQ(PlayerHealth().CurrentHealth(), 10.0f);
}

TEST_F(BulletTest, WhatStopsABulletAndWhatItDamages) {
  testing_support::ScopedLogCapture quiet;
  // Starts with a comma because Box appends it after the collider.
  const std::string health = R"(, {"type": "ObjectHealthComponent", "fields": {"_startHealth": 10}})";
  struct Case {
    std::string name;
    bool isTrigger;
    bool damageable;
    bool canDamageByTrigger;
    bool stops;
  };
  // Columns follow the struct: trigger, damageable, bullet may damage triggers, stops. A solid box
  // stops the bullet either way; a trigger volume does so only when it is damageable and the
  // bullet accepts triggers.
  const Case cases[] = {
      {"solid wall", false, false, true, true},
      {"damageable solid", false, true, true, true},
      {"empty trigger volume", true, false, true, false},
      {"damageable trigger volume", true, true, true, true},
      {"damageable volume, bullet deaf to triggers", true, true, false, false},
  };
  // Boxes stay in the world after their case, so lanes must not overlap. They run from x = 30 to
  // 70, with boxes 2 m wide, well clear of the player at x = 0.
  float x = 20.0f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    x += 10.0f;  // each case in its own lane
    engine::SceneObject& box = Box({x, 1, 3}, {2, 2, 0.5f}, c.isTrigger, c.damageable ? health : "");
    BulletBase& bullet = Fire(BulletJson("DirectionalBullet", 20.0f, 3.0f, 0.0f, c.canDamageByTrigger), {x, 1, 6});
    const engine::Ref<BulletBase> ref(bullet);
    // Half a second at 20 m/s covers 10 m, so a bullet that is not stopped gets from z = 6 past
    // the box at z = 3.
    world.Step(30);
    EXPECT_EQ(!ref, c.stops);
    // Boxes without health skip this check. A damageable one drops from 10 to 7 when hit and keeps
    // 10 when the bullet passes through.
    if (auto* objectHealth = box.GetComponent<ObjectHealthComponent>()) {
      EXPECT_FLOAT_EQ(objectHealth->CurrentHealth(), c.stops ? 7.0f : 10.0f);
    }
  }
}

TEST_F(BulletTest, TheLookAheadRayHitsCharacterBodiesOnly) {
  // A bullet without a body of its own: only its ray finds things.
  const std::string rayOnly = R"({"name": "Bullet", "components": [{"type": "DirectionalBullet", "fields": {
      "_speed": 5, "_raycastDistance": 0.5, "_damageInfo": {"Damage": 2}}}]})";
  // A plain box on the enemy layer stops it without harm; a wall on the default layer does not.
  Box({30, 1, 3}, {2, 2, 0.2f}, false, "", guns_fixture::kEnemyLayer);
  Box({40, 1, 3}, {2, 2, 0.2f}, false);
  // At 5 m/s these bullets travel 5 m in the 60 frames, enough to cross the walls 2 m ahead. Each
  // frame moves about 0.08 m, far less than the 0.5 m ray, so the ray leaves no gaps.
  const engine::Ref<BulletBase> onLayer(Fire(rayOnly, {30, 1, 5}));
  const engine::Ref<BulletBase> offLayer(Fire(rayOnly, {40, 1, 5}));
  const engine::Ref<BulletBase> atPlayer(Fire(rayOnly, {0, 1, 3}));
  world.Step(60);
  EXPECT_FALSE(onLayer);
  EXPECT_TRUE(offLayer);
  EXPECT_FALSE(atPlayer);
  EXPECT_FLOAT_EQ(PlayerHealth().CurrentHealth(), 8.0f);
}

TEST_F(BulletTest, AHomingBulletWithoutATargetStandsStill) {
  BulletBase& bullet = Fire(BulletJson("AutoTargetingBullet", 10.0f, 4.0f), {3, 1, 6});
  // Flying forward at its speed of 10 would have carried it 5 m in this time.
  world.Step(30);
  EXPECT_NEAR(glm::distance(bullet.GetTransform().Position(), glm::vec3(3, 1, 6)), 0.0f, 1e-3f);
}

TEST_F(BulletTest, AGunGivesItsHomingBulletsThePlayerToChase) {
  // Registered before the gun is made, since the gun's JSON refers to this template by path.
  assets.AddTemplate("Test/Homing", BulletJson("AutoTargetingBullet", 8.0f, 4.0f));
  // The muzzle points away to the side: only homing brings the bullet to the player.
  auto& gun = *Make(R"({"name": "Gun", "components": [{"type": "GunBase", "fields": {
      "_bulletTemplate": {"template": "Test/Homing"}, "_cooldownTime": 0, "_reloadQueueTime": 0.05,
      "_gunShotInfos": [{"BulletSpawnPoint": {"ref": 2}}]}}],
    "children": [{"name": "Muzzle", "id": 2}]})",
                    {4, 1, 4}, glm::angleAxis(glm::half_pi<float>(), glm::vec3(0, 1, 0)))
                   .GetComponent<GunBase>();
  // Waits for the cooldown to fall below zero before asking for a shot; the cap of 120 frames
  // keeps a stuck cooldown from hanging the test.
  for (int frame = 0; frame < 120 && gun.CurrentCooldown() >= 0.0f; ++frame) world.Step();
  gun.SetIsWeaponReady(true);
  gun.TryFire();
  // The player's center is about 5.7 m away, so at 8 m/s the bullet is still in flight after ten
  // frames and its target can be read. The later 90 frames allow 12 m of travel.
  world.Step(10);
  ASSERT_EQ(Bullets().size(), 1u);
  auto* homing = dynamic_cast<AutoTargetingBullet*>(Bullets().front());
  ASSERT_NE(homing, nullptr);
  EXPECT_EQ(homing->Target(), Player()->CenterPoint());
  world.Step(90);
  EXPECT_TRUE(Bullets().empty());
  EXPECT_FLOAT_EQ(PlayerHealth().CurrentHealth(), 6.0f);
}

TEST_F(BulletTest, PelletCountsRoundUp) {
  EXPECT_EQ(Buckshot::PelletCount(5.0f), 5);
  EXPECT_EQ(Buckshot::PelletCount(5.5f), 6);
  EXPECT_EQ(Buckshot::PelletCount(0.0f), 0);
  EXPECT_EQ(Buckshot::PelletCount(-2.0f), 0);
}

TEST_F(BulletTest, ABuckshotSplitsIntoPelletsTheFirstStraightAhead) {
  // Zero speed keeps the pellets at their spawn point, so their positions can be checked after the
  // split.
  assets.AddTemplate("Test/Pellet", BulletJson("DirectionalBullet", 0.0f, 1.0f));
  engine::SceneObject& holder = world.GetWorld().CreateObject("Holder");
  const std::string buckshot = R"({"name": "Buckshot", "components": [{"type": "Buckshot", "fields": {
      "_buckEntityCount": 5.5, "_spreadRadius": 0.3, "_buckEntityTemplate": {"template": "Test/Pellet"}}}]})";
  engine::SceneObject& shot = Make(buckshot, {20, 1, 6}, kFacingPlayer);
  // Parented before the first step, so the holder is already in place when the buckshot splits.
  shot.GetTransform().SetParent(&holder.GetTransform(), true);
  const engine::Ref<engine::SceneObject> shotRef(shot);
  world.Step(2);
  EXPECT_FALSE(shotRef) << "the buckshot is gone once its pellets are out";
  std::vector<BulletBase*> pellets = Bullets();
  ASSERT_EQ(pellets.size(), 6u);
  int straight = 0;
  for (BulletBase* pellet : pellets) {
    const engine::Transform& t = pellet->GetTransform();
    EXPECT_EQ(t.Parent(), &holder.GetTransform()) << "under the buckshot's parent";
    EXPECT_NEAR(glm::distance(t.Position(), glm::vec3(20, 1, 6)), 0.0f, 1e-4f);
    const glm::vec3 forward = t.Forward();
    // Forward must point to -Z before its z is used as a divisor below. The division undoes
    // normalisation: a sideways offset of 0.3 gives x of about 0.287 in the unit vector, and 0.3
    // again after dividing.
    EXPECT_LT(forward.z, 0.0f);
    if (glm::distance(forward, glm::vec3(0, 0, -1)) < 1e-5f) ++straight;
    // The spread is in world x and y, within the radius.
    EXPECT_LE(glm::length(glm::vec2(forward.x, forward.y) / -forward.z), 0.3f + 1e-4f);
  }
  // At least one, not exactly one, because a spread pellet may also happen to fly straight.
  EXPECT_GE(straight, 1) << "the first pellet flies exactly along the buckshot's forward";
}

TEST_F(BulletTest, BuckshotPelletsHitThePlayer) {
  // With a spread of 0.02, a pellet drifts at most about 0.11 m over the 5.7 m to the body, inside
  // its 0.3 m half width, so all three hit.
  assets.AddTemplate("Test/Pellet", BulletJson("DirectionalBullet", 20.0f, 1.0f));
  Make(R"({"name": "Buckshot", "components": [{"type": "Buckshot", "fields": {
      "_buckEntityCount": 3, "_spreadRadius": 0.02, "_buckEntityTemplate": {"template": "Test/Pellet"}}}]})",
       {0, 1, 6}, kFacingPlayer);
  world.Step(40);
  EXPECT_FLOAT_EQ(PlayerHealth().CurrentHealth(), 7.0f) << "three pellets, one damage each";
  EXPECT_TRUE(Bullets().empty());
}

}  // namespace
