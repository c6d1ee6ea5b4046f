// Guns: bursts, cooldown, muzzles, and how an enemy's weapon controller and
// death drive them, with bullets flying through the real physics.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "characters/animation/character_animation_controller.h"
#include "characters/animation/character_animation_events_handler.h"
#include "characters/enemy_character.h"
#include "characters/health/auto_damage_controller.h"
#include "characters/weapons/bullets/auto_targeting_bullet.h"
#include "characters/weapons/bullets/bullet_base.h"
#include "characters/weapons/guns/gun_base.h"
#include "characters/weapons/weapon_controller.h"
#include "guns_fixture.h"
#include "support/log_capture.h"

namespace {

using guns_fixture::Fill;

// A gun with two muzzles half a metre apart, both facing +Z.
std::string GunJson(float cooldown, float reloadQueue, int bulletsInQueue, const std::string& bullet = "Test/Bullet") {
  // Each %NAME% marker is swapped for the value listed under that name. std::to_string writes a
  // float with six decimals, so 0.05 goes in as 0.050000, still a plain JSON number. The refs 2
  // and 3 point at the ids of the two children below, so the ids must change together with the
  // refs.
  return Fill(R"({"name": "Gun", "components": [
      {"type": "GunBase", "id": 1, "fields": {"_type": 4, "_bulletTemplate": {"template": "%BULLET%"},
        "_cooldownTime": %COOLDOWN%, "_reloadQueueTime": %QUEUE%, "_bulletsInQueue": %COUNT%,
        "_gunShotInfos": [{"BulletSpawnPoint": {"ref": 2}}, {"BulletSpawnPoint": {"ref": 3}}]}}],
    "children": [{"name": "MuzzleA", "id": 2, "transform": {"position": [-0.25, 0, 0]}},
                 {"name": "MuzzleB", "id": 3, "transform": {"position": [0.25, 0, 0]}}]})",
              {{"BULLET", bullet},
               {"COOLDOWN", std::to_string(cooldown)},
               {"QUEUE", std::to_string(reloadQueue)},
               {"COUNT", std::to_string(bulletsInQueue)}});
}

// Shared steps for firing a gun by hand: make it, step until it asks for its shooting animation,
// give the cue, then step on while the burst runs. Without a cue nothing is fired, however long a
// test steps.
class GunTest : public guns_fixture::ArenaTest {
 protected:
  GunTest() {
    // Harmless, flying off along +Z, away from the player, so bullets never meet.
    assets.AddTemplate("Test/Bullet", guns_fixture::BulletJson("DirectionalBullet", 5.0f, 0.0f));
  }

  // The world's scene owns the gun; the reference is good only as long as its scene object lives.
  GunBase& MakeGun(float cooldown, float reloadQueue, int bulletsInQueue, glm::vec3 at = {0, 1, 5}) {
    return *Make(GunJson(cooldown, reloadQueue, bulletsInQueue), at).GetComponent<GunBase>();
  }
  // Searches the world afresh on each call. The tests read the size as the number of shots fired
  // so far, which holds only while no bullet is removed during the test.
  std::vector<BulletBase*> Bullets() { return world.GetWorld().FindObjectsOfType<BulletBase>(); }
  double Now() { return world.GetTime().TimeSinceStart(); }

  // Steps until the gun asks for its shooting animation; false after `seconds`.
  bool StepUntilCooldownRequest(GunBase& gun, double seconds = 5.0) {
    int requests = 0;
    // The listener writes to a local, so it has to come off before the function returns; left on,
    // the next request would write to a dead variable.
    const engine::ListenerId id = gun.CooldownEvent.Add([&] { ++requests; });
    // Counts frames at 60 to the second: the default 5 seconds allows 300 steps, 0.2 seconds
    // allows 12.
    for (int frame = 0; frame < seconds * 60 && requests == 0; ++frame) world.Step();
    gun.CooldownEvent.Remove(id);
    return requests > 0;
  }
  // The animation's shot cue, as the weapon controller passes it on.
  static void Cue(GunBase& gun) {
    // Ready is set before the attempt to fire. During a cooldown TryFire starts nothing, and the
    // flag left behind is what lets the burst begin once the cooldown has run out.
    gun.SetIsWeaponReady(true);
    gun.TryFire();
  }

  // Shots and events can only happen on a frame, so the timing checks allow a frame of slack, plus
  // a little for rounding.
  static constexpr double kFrame = 1.0 / 60.0;
};

// Three shots with a spacing of 0.1 s: the first comes one spacing after the cue, not on it, so
// shots are due at 0.1, 0.2 and 0.3 s and the end of fire at 0.4 s.
TEST_F(GunTest, ABurstFiresItsShotsApartAndEndsOneSpacingAfterTheLast) {
  GunBase& gun = MakeGun(1.0f, 0.1f, 3);
  ASSERT_TRUE(StepUntilCooldownRequest(gun));
  std::vector<double> shots;
  double endOfFire = -1.0;
  gun.EndFireEvent.Add([&] { endOfFire = Now(); });
  const double cue = Now();
  Cue(gun);
  size_t seen = 0;
  // Sixty frames are a full second, well past the expected end at 0.4 s, so a surplus fourth shot
  // would show up in the count too.
  for (int frame = 0; frame < 60; ++frame) {
    world.Step();
    // Notes one time for each bullet that is new since the last frame. Two bullets in the same
    // frame would get the same time and fail the spacing check.
    for (; seen < Bullets().size(); ++seen) shots.push_back(Now() - cue);
  }
  ASSERT_EQ(shots.size(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(shots[static_cast<size_t>(i)], 0.1 * (i + 1), kFrame + 1e-6) << i;
  EXPECT_NEAR(endOfFire - cue, 0.4, kFrame + 1e-6);
  EXPECT_FALSE(gun.IsWeaponReady()) << "the next burst waits for the next cue";
}

TEST_F(GunTest, TheCooldownRestartsAtTheEndOfTheBurstAndNeedsAFreshCue) {
  GunBase& gun = MakeGun(0.5f, 0.1f, 2);
  ASSERT_TRUE(StepUntilCooldownRequest(gun));
  double endOfFire = -1.0;
  gun.EndFireEvent.Add([&] { endOfFire = Now(); });
  Cue(gun);
  while (endOfFire < 0.0) world.Step();
  // The loop above stops on the very frame the burst ends, so the cooldown must still stand at its
  // full length.
  EXPECT_NEAR(gun.CurrentCooldown(), 0.5f, 1e-4f);

  // A cue during the cooldown starts nothing yet, but the gun stays ready for it.
  Cue(gun);
  // Ten frames are about 0.17 s, well inside the 0.5 s cooldown.
  world.Step(10);
  EXPECT_EQ(Bullets().size(), 2u);
  ASSERT_TRUE(StepUntilCooldownRequest(gun));
  EXPECT_NEAR(Now() - endOfFire, 0.5, 2 * kFrame + 1e-6) << "ready again a cooldown after the burst ended";
  // Half a second is enough for the whole second burst: two shots 0.1 s apart and the closing gap
  // take about 0.3 s.
  world.Step(30);
  EXPECT_EQ(Bullets().size(), 4u);

  // After that burst the gun keeps asking, and fires only on the next cue.
  world.Step(60);
  EXPECT_EQ(Bullets().size(), 4u);
  Cue(gun);
  world.Step(30);
  EXPECT_EQ(Bullets().size(), 6u);
}

// With a spacing of 0.05 s, the single shot and the end of its burst take about 0.1 s, so the ten
// frames after the cue cover both. The next request then has 12 frames to arrive.
TEST_F(GunTest, AZeroCooldownStillComesRound) {
  GunBase& gun = MakeGun(0.0f, 0.05f, 1);
  ASSERT_TRUE(StepUntilCooldownRequest(gun));
  Cue(gun);
  world.Step(10);
  ASSERT_EQ(Bullets().size(), 1u);
  EXPECT_TRUE(StepUntilCooldownRequest(gun, 0.2)) << "a cooldown of 0 must not leave the gun stuck";
}

// An odd burst on two muzzles shows whether the turn carries over. Carried over, the bursts go A B
// A and B A B, three shots each; starting again at A for each burst would give four and two.
TEST_F(GunTest, MuzzlesTakeTurnsAcrossBursts) {
  GunBase& gun = MakeGun(0.0f, 0.05f, 3, {0, 1, 5});
  std::vector<float> muzzleX;
  for (int burst = 0; burst < 2; ++burst) {
    ASSERT_TRUE(StepUntilCooldownRequest(gun));
    const size_t before = Bullets().size();
    Cue(gun);
    // Fifteen frames are 0.25 s; three shots and the closing gap at 0.05 s take 0.2 s.
    world.Step(15);
    ASSERT_EQ(Bullets().size(), before + 3);
  }
  for (BulletBase* bullet : Bullets()) muzzleX.push_back(bullet->GetTransform().Position().x);
  ASSERT_EQ(muzzleX.size(), 6u);
  // Sorting frees the check from the order in which the search returns bullets. Bullets fly along
  // Z, so x still tells the muzzle. In a sorted list the first and last of each three also fix the
  // one between.
  std::sort(muzzleX.begin(), muzzleX.end());
  EXPECT_NEAR(muzzleX[0], -0.25f, 1e-3f);
  EXPECT_NEAR(muzzleX[2], -0.25f, 1e-3f);
  EXPECT_NEAR(muzzleX[3], 0.25f, 1e-3f);
  EXPECT_NEAR(muzzleX[5], 0.25f, 1e-3f);
  EXPECT_EQ(gun.CurrentGunIndex(), 0) << "six shots from two muzzles end where they began";
}

TEST_F(GunTest, FiredBulletsLeaveTheGunForTheLevelsSpawnedObjects) {
  GunBase& gun = MakeGun(0.0f, 0.05f, 1);
  ASSERT_TRUE(StepUntilCooldownRequest(gun));
  Cue(gun);
  world.Step(5);
  ASSERT_EQ(Bullets().size(), 1u);
  engine::Transform& bullet = Bullets().front()->GetTransform();
  EXPECT_FALSE(bullet.IsChildOf(gun.GetTransform()));
  EXPECT_EQ(bullet.Parent(), level->IngameSpawnObjectsRoot());
  const float x = bullet.Position().x;
  // A bullet still hanging under the gun would be carried along to x + 3.
  gun.GetTransform().Translate({3, 0, 0});
  world.Step();
  EXPECT_NEAR(bullet.Position().x, x, 1e-4f) << "it no longer follows the gun";
}

TEST_F(GunTest, AGunWithoutMuzzlesLogsAndFiresNothing) {
  // Capturing starts before the gun is made, so a complaint raised at any point from loading to
  // firing is caught.
  testing_support::ScopedLogCapture log;
  GunBase& gun = *Make(R"({"name": "Gun", "components": [{"type": "GunBase", "fields": {
      "_bulletTemplate": {"template": "Test/Bullet"}, "_cooldownTime": 0, "_reloadQueueTime": 0.05}}]})")
                      .GetComponent<GunBase>();
  ASSERT_TRUE(StepUntilCooldownRequest(gun));
  Cue(gun);
  world.Step(10);
  EXPECT_TRUE(Bullets().empty());
  EXPECT_TRUE(log.Contains("no muzzle"));
}

// An enemy holding a gun, wired as the enemy templates wire it.
class EnemyGunTest : public GunTest {
 protected:
  EnemyCharacter& MakeGunEnemy(int bulletsInQueue, float reloadQueue) {
    // The gun's components and muzzles sit on a child "Gun"; ids 20+ keep clear of the character's.
    const std::string gunChild = Fill(R"(, {"name": "Gun", "transform": {"position": [0, 1, 1]}, "components": [
        {"type": "GunBase", "id": 20, "fields": {"_type": 4, "_bulletTemplate": {"template": "Test/Bullet"},
          "_cooldownTime": 0.2, "_reloadQueueTime": %QUEUE%, "_bulletsInQueue": %COUNT%,
          "_gunShotInfos": [{"BulletSpawnPoint": {"ref": 21}}]}}],
        "children": [{"name": "Muzzle", "id": 21, "transform": {"position": [0, 0, 0.3]}}]})",
                                      {{"QUEUE", std::to_string(reloadQueue)}, {"COUNT", std::to_string(bulletsInQueue)}});
    CharacterBase& enemy = MakeCharacter(
        guns_fixture::CharacterJson(
            "EnemyCharacter", 2, guns_fixture::kEnemyLayer,
            R"(, "_weaponController": {"ref": 6}, "_autoDamageController": {"ref": 7})",
            R"(, {"type": "WeaponController", "id": 6, "fields": {"_character": {"ref": 1}, "_weapons": [{"ref": 20}]}},
               {"type": "AutoDamageController", "id": 7, "fields": {"_character": {"ref": 1}}})",
            gunChild),
        {0, 0, 8});  // facing +Z, away from the player: its bullets are only counted
    // The cast is unchecked; it holds because the template above names EnemyCharacter as the
    // component type.
    return static_cast<EnemyCharacter&>(enemy);
  }
  static GunBase& GunOf(EnemyCharacter& enemy) { return *enemy.GetSceneObject().GetComponentInChildren<GunBase>(); }
  // The enemy sees the player (or loses sight of it).
  static void Target(EnemyCharacter& enemy, bool isTargeting) {
    // Raises the targeting event directly, so the tests don't depend on distance or line of sight
    // to the player.
    enemy.AutoDamageController()->OnSwitchTargeting.Invoke(isTargeting);
  }
  // Enters where the animation would, so the cue reaches the gun by way of the enemy's own wiring
  // instead of a direct call.
  static void ShotCue(EnemyCharacter& enemy) {
    enemy.CharacterAnimationController()->CharacterAnimationEventsHandler()->ShotAvailable();
  }
  // Targets, waits for the gun's request and gives the cue; then steps past the first shot.
  void StartBurst(EnemyCharacter& enemy) {
    // Targeting has to come first: the gun is disabled until then and would never ask for its
    // animation.
    Target(enemy, true);
    // A failed ASSERT leaves only this helper, not the test that called it, so callers check the
    // state they need themselves.
    ASSERT_TRUE(StepUntilCooldownRequest(GunOf(enemy)));
    ShotCue(enemy);
    while (Bullets().empty()) world.Step();
  }
};

TEST_F(EnemyGunTest, TargetingWiresTheGunAndLosingSightUnwiresIt) {
  EnemyCharacter& enemy = MakeGunEnemy(1, 0.1f);
  GunBase& gun = GunOf(enemy);
  EXPECT_FALSE(gun.Enabled()) << "idle until the enemy sees the player";
  EXPECT_TRUE(gun.CooldownEvent.Empty());
  Target(enemy, true);
  Target(enemy, true);
  EXPECT_TRUE(gun.Enabled());
  EXPECT_EQ(gun.CooldownEvent.Count(), 1u) << "seeing the player twice subscribes once";
  EXPECT_EQ(gun.EndFireEvent.Count(), 1u);
  Target(enemy, false);
  EXPECT_FALSE(gun.Enabled());
  EXPECT_TRUE(gun.CooldownEvent.Empty());
  EXPECT_TRUE(gun.EndFireEvent.Empty());
}

TEST_F(EnemyGunTest, AnEnemyKilledMidBurstFiresNoMore) {
  EnemyCharacter& enemy = MakeGunEnemy(4, 0.1f);
  StartBurst(enemy);
  ASSERT_EQ(Bullets().size(), 1u);
  enemy.HealthComponent()->ForceKill(CharacterKillType::Ragdoll);
  ASSERT_FALSE(enemy.IsAlive());
  EXPECT_FALSE(GunOf(enemy).IsBurstPending());
  // The three shots left would need about 0.3 s; a full second gives each of them time to appear.
  world.Step(60);
  EXPECT_EQ(Bullets().size(), 1u);
}

TEST_F(EnemyGunTest, AnEnemyThatLosesSightMidBurstFinishesIt) {
  EnemyCharacter& enemy = MakeGunEnemy(4, 0.1f);
  StartBurst(enemy);
  Target(enemy, false);
  GunBase& gun = GunOf(enemy);
  int requests = 0;
  // Added after the enemy lost sight, so it counts only requests made by the switched-off gun.
  gun.CooldownEvent.Add([&] { ++requests; });
  // One second covers the three remaining shots and the 0.2 s cooldown after them, long enough for
  // a wrongly made request to show.
  world.Step(60);
  EXPECT_EQ(Bullets().size(), 4u) << "the pending shots of the burst still fire";
  EXPECT_EQ(requests, 0) << "but a switched-off gun asks for no new burst";
}

}  // namespace
