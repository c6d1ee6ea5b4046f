// The authored gun templates: each loads cleanly and, held facing the player,
// hurts the player once it is cued.
#include <string>

#include <gtest/gtest.h>

#include "characters/animation/character_animation_controller.h"
#include "characters/animation/character_animation_events_handler.h"
#include "characters/enemy_character.h"
#include "characters/health/auto_damage_controller.h"
#include "characters/weapons/guns/gun_base.h"
#include "characters/weapons/weapon_controller.h"
#include "guns_fixture.h"
#include "support/log_capture.h"

namespace {

class GunPrefabTest : public guns_fixture::ArenaTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(GunPrefabTest, ItLoadsCleanlyAndHitsThePlayer) {
  GunBase* gun = nullptr;
  {
    testing_support::ScopedLogCapture log;
    auto source = world.GetResources().LoadTemplate(std::string("Prefabs/Weapons/") + GetParam());
    ASSERT_NE(source, nullptr);
    engine::SceneObject& held = engine::Instantiate(*source);
    held.GetTransform().SetPosition({0, 1.2f, 7});
    held.GetTransform().SetRotation(glm::angleAxis(glm::pi<float>(), glm::vec3(0, 1, 0)));
    gun = held.GetComponent<GunBase>();
    ASSERT_NE(gun, nullptr);
    EXPECT_FALSE(gun->Enabled()) << "a gun waits for its enemy to see the player";
    gun->SetEnabled(true);
    for (int frame = 0; frame < 60 * 5 && gun->CurrentCooldown() >= 0.0f; ++frame) world.Step();
    gun->SetIsWeaponReady(true);
    gun->TryFire();
    world.Step(20);  // the shot and its muzzle flash
    for (const auto& line : log.Lines()) {
      if (line.level != engine::LogLevel::Info) ADD_FAILURE() << line.text;
    }
  }
  world.Step(60 * 3);
  EXPECT_LT(PlayerHealth().CurrentHealth(), PlayerHealth().StartHealth());
}

INSTANTIATE_TEST_SUITE_P(Guns, GunPrefabTest, ::testing::Values("Pistol", "Uzi", "ShotGun", "RPG"));

// An enemy holding the authored pistol in its hand, wired as a gun enemy's
// template wires it: the weapon controller lists the nested gun.
TEST_F(GunPrefabTest, AnEnemyWithTheAuthoredPistolShootsThePlayerItSees) {
  const std::string hand = R"(, {"name": "HandR", "transform": {"position": [0.25, 1.3, 0.35]}, "children": [
      {"template": "Prefabs/Weapons/Pistol", "name": "Pistol", "id": 20}]})";
  const std::string json = guns_fixture::CharacterJson(
      "EnemyCharacter", 2, guns_fixture::kEnemyLayer, R"(, "_weaponController": {"ref": 6}, "_autoDamageController": {"ref": 7})",
      R"(, {"type": "WeaponController", "id": 6, "fields": {"_character": {"ref": 1}, "_weapons": [{"ref": 20}]}},
         {"type": "AutoDamageController", "id": 7, "fields": {"_character": {"ref": 1}}})",
      hand);
  auto parsed = engine::Template::Parse(json, {"enemy.json", "", &world.GetResources()});
  ASSERT_NE(parsed, nullptr);
  engine::SceneObject& object = engine::Instantiate(*parsed);
  object.GetTransform().SetPosition({0.25f, 0, 8});  // turned about, its right hand is on the line to the player
  object.GetTransform().SetRotation(glm::angleAxis(glm::pi<float>(), glm::vec3(0, 1, 0)));
  auto& enemy = *object.GetComponent<EnemyCharacter>();
  enemy.Initialize();
  auto* gun = object.GetComponentInChildren<GunBase>(true);
  ASSERT_NE(gun, nullptr);
  ASSERT_EQ(enemy.WeaponController()->Weapons().size(), 1u);

  enemy.AutoDamageController()->OnSwitchTargeting.Invoke(true);
  int requests = 0;
  gun->CooldownEvent.Add([&] { ++requests; });
  for (int frame = 0; frame < 60 * 3 && requests == 0; ++frame) world.Step();
  ASSERT_GT(requests, 0);
  // The shooting animation's cue, as its clip event delivers it.
  enemy.CharacterAnimationController()->CharacterAnimationEventsHandler()->ShotAvailable();
  world.Step(60);
  EXPECT_LT(PlayerHealth().CurrentHealth(), PlayerHealth().StartHealth());
}

}  // namespace
