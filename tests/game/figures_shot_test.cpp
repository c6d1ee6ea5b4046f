// Pictures of the figures to look at: the player, an enemy and a hostage from
// the game camera's height behind and above, a row of the player's poses, and
// the stage moves and the cast's health bars while a hit shows. Set
// CUTLINE_RENDER_SHOTS to a folder and run under a display (xvfb-run) to get
// figures.png, figures_poses.png, figures_stages.png and figures_health.png;
// otherwise it is skipped.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "characters/character_base.h"
#include "characters/enemy_character.h"
#include "characters/health/auto_damage_controller.h"
#include "characters/health/damage_info.h"
#include "characters/health/health_component.h"
#include "core/delay_manager.h"
#include "core/physics_settings.h"
#include "engine/animation/animation.h"
#include "engine/assets/instantiate.h"
#include "engine/physics/physics.h"
#include "engine/render/render.h"
#include "support/gl_shot_stage.h"
#include "support/test_world.h"

namespace {

class FiguresShot : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!stage_.Skip().empty()) GTEST_SKIP() << stage_.Skip();
    DelayManager::Instance();
    stage_.AddFloorAndSun({30, 30});
  }

  engine::SceneObject& Spawn(const char* prefab, glm::vec3 at, float yaw) {
    engine::SceneObject& o = engine::Instantiate(*world_.GetResources().LoadTemplate(std::string("Prefabs/Characters/") + prefab));
    o.GetTransform().SetPosition(at);
    o.GetTransform().SetEulerAngles({0, yaw, 0});
    return o;
  }
  engine::Camera& Camera(glm::vec3 at, glm::vec3 euler, float fov) { return stage_.AddCamera(at, euler, fov); }
  void Save(const std::string& name) {
    std::string why;
    EXPECT_TRUE(stage_.Save(name, why)) << why;
  }

  testing_support::TestWorld world_;
  testing_support::GlShotStage stage_{world_, {720, 1280}, true};
};

TEST_F(FiguresShot, TheCastFromTheGameCamera) {
  Spawn("PlayerThirdPerson", {0, 0, 0}, 0).GetComponentInChildren<engine::Animator>()->SetFloat("Speed", 4.0f);
  world_.Step();
  engine::SceneObject& player = *world_.GetWorld().Find("PlayerThirdPerson(Clone)");
  player.GetComponentInChildren<engine::Animator>()->SetTrigger("StartJump");
  world_.Step(80);
  Spawn("KatanaEnemy", {-1.6f, 0, 4.5f}, 160).GetComponentInChildren<engine::Animator>()->SetBool("Targeting", true);
  Spawn("KatanaEnemy", {1.8f, 0, 6.0f}, 200);
  Spawn("Hostage", {0.2f, 0, 8.0f}, 180);
  Camera({0, 6.5f, -6.5f}, {35, 0, 0}, 55);
  world_.Step(30);
  Save("figures.png");
}

TEST_F(FiguresShot, ThePlayersPosesUpClose) {
  const char* triggers[] = {"", "ShopIdle", "Finish", "JumpActivate", "DownSlipActivate"};
  for (int i = 0; i < 5; ++i) {
    engine::SceneObject& p = Spawn("PlayerThirdPerson", {-1.8f + 0.9f * float(i), 0, 0}, 0);
    auto* animator = p.GetComponentInChildren<engine::Animator>();
    world_.Step();
    if (*triggers[i]) animator->SetTrigger(triggers[i]);
  }
  engine::SceneObject& enemy = Spawn("KatanaEnemy", {-1.0f, 0, -3}, 0);
  Spawn("Hostage", {1.0f, 0, -3}, 0);
  world_.Step();
  enemy.GetComponentInChildren<engine::Animator>()->SetBool("Targeting", true);
  Camera({0, 2.6f, 9.5f}, {10, 180, 0}, 45);
  world_.Step(40);
  Save("figures_poses.png");
}

TEST_F(FiguresShot, TheThrowAndThePushInTheAir) {
  struct Move {
    const char* trigger;
    int frames;  // into the move when the picture is taken
  };
  // The blade cocked, leaving the hand, the cut in the air at its widest.
  const Move moves[] = {{"ThrowPrepare", 40}, {"Throw", 8}, {"AirPush", 14}};
  engine::Animator* animators[3];
  for (int i = 0; i < 3; ++i) {
    animators[i] = Spawn("PlayerThirdPerson", {-1.2f + 1.2f * float(i), 0, 0}, 0).GetComponentInChildren<engine::Animator>();
  }
  Camera({0, 2.0f, 7.5f}, {8, 180, 0}, 45);
  world_.Step();
  for (int frame = 40; frame > 0; --frame) {
    for (int i = 0; i < 3; ++i) {
      if (moves[i].frames == frame) animators[i]->SetTrigger(moves[i].trigger);
    }
    world_.Step();
  }
  Save("figures_stages.png");
}

TEST_F(FiguresShot, HealthBarsOverTheHeadsWhileAHitShows) {
  CharacterBase* cast[] = {Spawn("PlayerThirdPerson", {0, 0, 0}, 0).GetComponent<CharacterBase>(),
                           Spawn("KatanaEnemy", {-1.6f, 0, 4.5f}, 160).GetComponent<CharacterBase>(),
                           Spawn("KatanaEnemy", {1.8f, 0, 7.0f}, 200).GetComponent<CharacterBase>(),
                           Spawn("Hostage", {0.2f, 0, 9.5f}, 180).GetComponent<CharacterBase>()};
  Camera({0, 6.5f, -6.5f}, {35, 0, 0}, 55);
  // Their movement stands them on the ground, with the game's physics set-up
  // (a character's bones never shove its own body).
  world_.GetResources().Load<PhysicsSettings>("Data/PhysicsSettings")->Apply();
  auto& ground = world_.GetWorld().CreateObject("Ground");
  ground.GetTransform().SetPosition({0, -0.5f, 0});
  ground.AddComponent<engine::BoxCollider>().SetSize({30, 1, 30});
  world_.Step();
  for (CharacterBase* character : cast) {
    ASSERT_TRUE(character);
    character->Initialize();
    DamageInfo hit;
    hit.Damage = character->HealthComponent()->CurrentHealth() * 0.4f;
    character->HealthComponent()->TryDamage(hit);
  }
  world_.Step(40);  // the front bar dropped, the back one is on its way down
  Save("figures_health.png");
}

TEST_F(FiguresShot, TheGunmanTheThrowerAHitAndAFall) {
  world_.GetResources().Load<PhysicsSettings>("Data/PhysicsSettings")->Apply();
  auto& ground = world_.GetWorld().CreateObject("Ground");
  ground.GetTransform().SetPosition({0, -0.5f, 0});
  ground.AddComponent<engine::BoxCollider>().SetSize({30, 1, 30});
  engine::SceneObject& gunman = Spawn("GunEnemy", {-1.7f, 0, 0}, 25);
  engine::SceneObject& hurt = Spawn("KatanaEnemy", {-0.2f, 0, 0.4f}, 0);
  engine::SceneObject& dying = Spawn("KatanaEnemy", {1.0f, 0, -0.6f}, -15);
  engine::SceneObject& thrower = Spawn("VantrelPlayer", {2.4f, 0, 0.6f}, -35);
  (void)thrower;
  world_.Step();
  for (engine::SceneObject* o : {&gunman, &hurt, &dying}) o->GetComponent<CharacterBase>()->Initialize();
  gunman.GetComponent<EnemyCharacter>()->AutoDamageController()->OnSwitchTargeting.Invoke(true);
  engine::Camera& camera = Camera({0.3f, 2.2f, 8.5f}, {9, 180, 0}, 50);
  world_.Step(30);
  DamageInfo blow;
  blow.Damage = 1000.0f;
  dying.GetComponent<CharacterBase>()->HealthComponent()->TryDamage(blow);
  world_.Step(27);  // the fall half way
  DamageInfo hit;
  hit.Damage = 5.0f;
  hurt.GetComponent<CharacterBase>()->HealthComponent()->TryDamage(hit);
  world_.Step(5);  // into the flinch
  Save("figures_new.png");
  world_.Step(90);
  Save("figures_new_after.png");
  // The gunman's aim from its left side.
  camera.GetTransform().SetPosition(gunman.GetTransform().Position() + glm::vec3(-3.2f, 1.4f, 1.6f));
  camera.GetTransform().SetEulerAngles({5, 115, 0});
  world_.Step();
  Save("figures_new_side.png");
}

}  // namespace
