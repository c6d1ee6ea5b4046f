// A picture of the traps and guns to look at. Set CUTLINE_RENDER_SHOTS to a
// folder and run under a display (xvfb-run) to get traps.png and guns.png;
// otherwise it is skipped.
#include <gtest/gtest.h>

#include <string>

#include "core/delay_manager.h"
#include "engine/assets/instantiate.h"
#include "engine/physics/physics.h"
#include "engine/render/render.h"
#include "support/gl_shot_stage.h"
#include "support/test_world.h"
#include "world/breakables/breakable_object.h"

namespace {

class TrapsShot : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!stage_.Skip().empty()) GTEST_SKIP() << stage_.Skip();
    DelayManager::Instance();
    stage_.AddFloorAndSun({40, 40});
    auto& ground = world_.GetWorld().CreateObject("Ground");
    ground.GetTransform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<engine::BoxCollider>().SetSize({40, 1, 40});
  }

  engine::SceneObject& Spawn(const std::string& prefab, glm::vec3 at, float yaw = 0.0f) {
    engine::SceneObject& o = engine::Instantiate(*world_.GetResources().LoadTemplate("Prefabs/" + prefab));
    o.GetTransform().SetPosition(at);
    o.GetTransform().SetEulerAngles({0, yaw, 0});
    return o;
  }
  void Camera(glm::vec3 at, glm::vec3 euler, float fov) { stage_.AddCamera(at, euler, fov); }
  void Save(const std::string& name) {
    std::string why;
    EXPECT_TRUE(stage_.Save(name, why)) << why;
  }

  testing_support::TestWorld world_;
  testing_support::GlShotStage stage_{world_, {720, 1280}, false};
};

TEST_F(TrapsShot, TheTrapsFromTheGameCamera) {
  Spawn("Traps/Bomb", {-2.5f, 0, 3});
  Spawn("Traps/FallingPlatform", {2.2f, 0.2f, 3});
  Spawn("Traps/BoxingGlove", {-3.2f, 0, 7}, 90);
  Spawn("Traps/Pendulum", {1.5f, 4.6f, 8});
  Spawn("Traps/BreakableCrate", {-1.0f, 0.5f, 11});
  auto& broken = *Spawn("Traps/BreakableCrate", {0.6f, 0.5f, 11}).GetComponent<BreakableObject>();
  Spawn("Traps/BreakableScreen", {2.5f, 0, 12});
  Camera({0, 7.0f, -4.5f}, {38, 0, 0}, 55);
  world_.Step(70);
  broken.Break();
  world_.Step(12);
  Save("traps.png");
}

TEST_F(TrapsShot, TheGunsUpClose) {
  const char* guns[] = {"Pistol", "Uzi", "ShotGun", "RPG"};
  // One above the other, barrels to the right, a bullet and a rocket in front of the top two.
  for (int i = 0; i < 4; ++i) Spawn(std::string("Weapons/") + guns[i], {-0.3f, 0.6f + 0.4f * float(i), 0}, 90);
  Spawn("Weapons/Bullet", {0.45f, 1.05f, 0}, 90);
  Spawn("Weapons/Rocket", {0.6f, 1.85f, 0}, 90);
  Camera({0, 1.3f, -2.6f}, {5, 0, 0}, 40);
  world_.Step(1);
  Save("guns.png");
}

}  // namespace
