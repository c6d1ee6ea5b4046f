// Bombs and falling platforms, armed by the player's body entering their
// volumes through the real physics.
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "characters/enemy_character.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/render/mesh_renderer.h"
#include "guns_fixture.h"
#include "support/log_capture.h"
#include "world/traps/bomb_trigger.h"
#include "world/traps/falling_platform_trigger.h"

namespace {

using guns_fixture::Fill;

// A bomb with a blast (and arming) radius of 2 m.
std::string BombJson(float delay, float damage = 4.0f) {
  // _activateZone and _deactivateZone refer to the two children by id, while Shown finds them by
  // name, so ids 2 and 3 must stay with Armed and Idle. std::to_string writes 0.1f as 0.100000,
  // which is valid JSON.
  return Fill(R"({"name": "Bomb", "layer": 2, "components": [
      {"type": "SphereCollider", "fields": {"isTrigger": true, "radius": 2}},
      {"type": "BombTrigger", "fields": {"_delayExplosion": %DELAY%,
        "_damageInfo": {"Damage": %DAMAGE%, "ForceMultiplier": 2},
        "_activateZone": {"ref": 2}, "_deactivateZone": {"ref": 3},
        "_timerSound": "CoinTick", "_explosionSound": "Explosion"}}],
    "children": [{"name": "Armed", "id": 2}, {"name": "Idle", "id": 3}]})",
              {{"DELAY", std::to_string(delay)}, {"DAMAGE", std::to_string(damage)}});
}

// Each test puts a bomb at z = 5, moves the player into its 2 m volume and counts frames of 1/60 s
// against the fuse. A bomb destroys itself when it goes off, so tests that look at it afterwards
// keep an engine::Ref, which turns false, beside the plain reference, which then dangles.
class BombTest : public guns_fixture::ArenaTest {
 protected:
  BombTrigger& MakeBomb(float delay, glm::vec3 at = {0, 0, 5}) {
    return *Make(BombJson(delay), at).GetComponent<BombTrigger>();
  }
  CharacterBase& MakeEnemy(glm::vec3 at) {
    return MakeCharacter(guns_fixture::CharacterJson("EnemyCharacter", 2, guns_fixture::kEnemyLayer), at);
  }
  // The player walks to `at` (its body is kinematic: the physics sees it arrive
  // within the next physics steps).
  void PlayerTo(glm::vec3 at) {
    Player()->GetTransform().SetPosition(at);
    world.Step(3);
  }
  bool Playing(const std::string& clip) {
    const auto& voices = world.GetAudioBackend().Voices();
    return std::ranges::any_of(voices, [&](const auto& voice) { return voice.clip.find(clip) != std::string::npos; });
  }
  static bool Shown(BombTrigger& bomb, const char* zone) {
    return bomb.GetTransform().Find(zone)->GetSceneObject().ActiveSelf();
  }
};

TEST_F(BombTest, ThePlayerArmsItAndTheBlastHurtsEverythingStillInside) {
  BombTrigger& bomb = MakeBomb(1.0f);
  const engine::Ref<BombTrigger> bombRef(bomb);
  CharacterBase& near = MakeEnemy({1, 0, 5.5f});
  CharacterBase& leaving = MakeEnemy({-1, 0, 5});
  CharacterBase& far = MakeEnemy({8, 0, 5});
  world.Step(2);
  EXPECT_TRUE(Shown(bomb, "Idle"));
  EXPECT_FALSE(Shown(bomb, "Armed"));
  EXPECT_FALSE(bomb.IsArmed()) << "enemies do not arm it";

  PlayerTo({0, 0, 4});
  ASSERT_TRUE(bomb.IsArmed());
  EXPECT_TRUE(Shown(bomb, "Armed"));
  EXPECT_FALSE(Shown(bomb, "Idle"));
  EXPECT_TRUE(Playing("CoinTick")) << "a long fuse ticks";

  // Now 6 m from the bomb. The blast must go by who is inside when the fuse ends, not when it was
  // lit.
  leaving.GetTransform().SetPosition({-6, 0, 5});
  world.Step(40);
  EXPECT_TRUE(bombRef) << "still ticking";
  // PlayerTo's 3 frames and the 40 above make 43, about 0.72 s of the 1 s fuse; these bring it to
  // 68, about 1.13 s. After this, read bombRef and not bomb.
  world.Step(25);
  EXPECT_FLOAT_EQ(PlayerHealth().CurrentHealth(), 6.0f);
  EXPECT_FLOAT_EQ(near.HealthComponent()->CurrentHealth(), 6.0f);
  EXPECT_FLOAT_EQ(leaving.HealthComponent()->CurrentHealth(), 10.0f) << "it left before the blast";
  EXPECT_FLOAT_EQ(far.HealthComponent()->CurrentHealth(), 10.0f);
  EXPECT_FALSE(bombRef) << "the bomb is gone after its blast";
  EXPECT_TRUE(Playing("Explosion"));
  EXPECT_FALSE(Playing("CoinTick"));
  // The push points straight away from the bomb, one unit long before the multiplier.
  const glm::vec3 push = near.HealthComponent()->LastDamageInfo().ForceDirection;
  EXPECT_NEAR(glm::length(push), 1.0f, 1e-4f);
  // The enemy is at x = 1 and the bomb at x = 0, so a push away from the bomb has a positive x.
  EXPECT_GT(push.x, 0.0f);
}

TEST_F(BombTest, ALethalBlastKillsWithHealthEnd) {
  Make(BombJson(0.1f, 40.0f), {0, 0, 5});
  PlayerTo({0, 0, 4});
  world.Step(20);
  ASSERT_FALSE(Player()->IsAlive());
  EXPECT_EQ(PlayerHealth().KilledType(), CharacterKillType::HealthEnd);
}

TEST_F(BombTest, SteppingOnAnArmedBombAgainRestartsNothing) {
  BombTrigger& bomb = MakeBomb(1.0f);
  const engine::Ref<BombTrigger> bombRef(bomb);
  PlayerTo({0, 0, 4});
  world.Step(30);
  PlayerTo({0, 0, -4});
  PlayerTo({0, 0, 4});
  // Counted from the first arrival this ends at 3 + 30 + 3 + 3 + 30 = 69 frames, or 1.15 s. A 1 s
  // fuse restarted by the second arrival would have burnt for little more than half its length.
  world.Step(30);
  EXPECT_FALSE(bombRef) << "it went off a fuse after the first step, not the second";
  EXPECT_FLOAT_EQ(PlayerHealth().CurrentHealth(), 6.0f);
}

TEST_F(BombTest, AShortFusePlaysNoTicking) {
  MakeBomb(0.2f);
  PlayerTo({0, 0, 4});
  // Checked 3 frames after the move, while a 0.2 s fuse of 12 frames is still burning, so the
  // silence is not that of a bomb already gone.
  EXPECT_FALSE(Playing("CoinTick"));
  world.Step(20);
  EXPECT_TRUE(Playing("Explosion"));
}

TEST_F(BombTest, TheLevelsTeardownDefusesIt) {
  CharacterBase& enemy = MakeEnemy({1, 0, 5});
  BombTrigger& bomb = MakeBomb(0.5f);
  const engine::Ref<BombTrigger> bombRef(bomb);
  PlayerTo({0, 0, 4});
  ASSERT_TRUE(bomb.IsArmed());
  level->OnLevelDisposed.Invoke();
  // A full second, twice the 0.5 s fuse, with the enemy 1 m away as the witness.
  world.Step(60);
  EXPECT_TRUE(bombRef);
  EXPECT_FALSE(bomb.IsArmed());
  EXPECT_FLOAT_EQ(enemy.HealthComponent()->CurrentHealth(), 10.0f);
}

TEST_F(BombTest, ADestroyedBombStopsListeningForTheLevelsTeardown) {
  // Taken before the bomb exists, as the arena may have listeners of its own; the checks below go
  // by the difference.
  const size_t listeners = level->OnLevelDisposed.Count();
  MakeBomb(0.1f);
  world.Step();
  EXPECT_EQ(level->OnLevelDisposed.Count(), listeners + 1);
  PlayerTo({0, 0, 4});
  world.Step(20);
  EXPECT_EQ(level->OnLevelDisposed.Count(), listeners);
  level->OnLevelDisposed.Invoke();  // reaches no destroyed bomb
}

// A platform: a solid kinematic slab with a trigger volume on top, flashing
// between two warning materials.
class FallingPlatformTest : public guns_fixture::ArenaTest {
 protected:
  FallingPlatformTest() {
    assets.AddAsset("Test/Own", R"({"type": "MaterialAsset", "fields": {"colour": [0.5, 0.5, 0.5, 1]}})");
    assets.AddAsset("Test/WarnA", R"({"type": "MaterialAsset", "fields": {"colour": [1, 0, 0, 1]}})");
    assets.AddAsset("Test/WarnB", R"({"type": "MaterialAsset", "fields": {"colour": [1, 1, 0, 1]}})");
    // The materials are added first because this JSON names them by path. The slab is 0.4 m thick,
    // so its top is 0.2 m above the platform's position. The trigger box is centred at 1 and 1.6
    // high, so it spans 0.2 to 1.8, and a player placed at y = 0.2 stands right on the slab and in
    // the trigger.
    engine::SceneObject& object = Make(R"({"name": "Platform", "components": [
        {"type": "Rigidbody", "id": 1, "fields": {"isKinematic": true, "mass": 20}},
        {"type": "BoxCollider", "fields": {"size": [3, 0.4, 3]}},
        {"type": "MeshRenderer", "id": 2, "fields": {"material": {"asset": "Test/Own"}}}],
      "children": [{"name": "Top", "layer": 2, "transform": {"position": [0, 1, 0]}, "components": [
        {"type": "BoxCollider", "fields": {"isTrigger": true, "size": [3, 1.6, 3]}},
        {"type": "FallingPlatformTrigger", "fields": {"_delayFall": 1, "_rigidbody": {"ref": 1}, "_mesh": {"ref": 2},
          "_materials": [{"asset": "Test/WarnA"}, {"asset": "Test/WarnB"}], "_timeShowingMaterial": 0.25}}]}]})",
                                       {0, 0, 6});
    platform = object.GetComponentInChildren<FallingPlatformTrigger>();
    mesh = object.GetComponent<engine::MeshRenderer>();
    own = mesh->GetMaterial();
  }
  std::shared_ptr<engine::Material> Material(const char* path) {
    // The cast is unchecked, so path must name a MaterialAsset. The tests compare pointers, which
    // relies on repeated loads giving the same Material.
    return std::static_pointer_cast<engine::MaterialAsset>(assets.LoadAsset(path, engine::MaterialAsset::StaticType()))
        ->GetMaterial();
  }

  FallingPlatformTrigger* platform = nullptr;
  engine::MeshRenderer* mesh = nullptr;
  std::shared_ptr<engine::Material> own;
};

TEST_F(FallingPlatformTest, ItFlashesThenFallsAwayUnderThePlayer) {
  ASSERT_NE(platform, nullptr);
  testing_support::ScopedLogCapture quiet;
  world.Step(30);
  EXPECT_FALSE(platform->IsFlashing()) << "nothing happens before the player steps on it";
  Player()->GetTransform().SetPosition({0, 0.2f, 6});
  world.Step(2);
  ASSERT_TRUE(platform->IsFlashing());
  EXPECT_EQ(mesh->GetMaterial(), Material("Test/WarnB")) << "the first shown is the one after the first entry";
  // 15 frames are one _timeShowingMaterial of 0.25 s, so each such wait moves the flash on by one
  // entry, wrapping round the list of two.
  world.Step(15);
  EXPECT_EQ(mesh->GetMaterial(), Material("Test/WarnA"));
  world.Step(15);
  EXPECT_EQ(mesh->GetMaterial(), Material("Test/WarnB"));

  // Stepping off and on again does not restart the fall.
  Player()->GetTransform().SetPosition({0, 0, 0});
  world.Step(2);
  Player()->GetTransform().SetPosition({0, 0.2f, 6});
  // Since the player first stepped on, 2 + 15 + 15 + 2 + 28 = 62 frames have passed, about 1.03 s
  // against a _delayFall of 1 s. Counted from the second step it would be under half a second.
  world.Step(28);
  ASSERT_TRUE(platform->IsFalling());
  EXPECT_EQ(mesh->GetMaterial(), own) << "its own material returns as it falls";
  const float top = platform->GetTransform().Position().y;
  world.Step(30);
  EXPECT_LT(platform->GetTransform().Position().y, top - 0.5f) << "the slab drops under gravity";
  EXPECT_EQ(mesh->GetMaterial(), own) << "and flashes no more";
}

}  // namespace
