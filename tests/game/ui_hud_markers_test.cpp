// Markers over the level's targets: they follow their character on screen, sit on
// the border pointing at it when it is off screen, and leave with dead targets.
#include <cmath>

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "camera/camera_controller.h"
#include "characters/health/health_component.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "levels/level_targets_controller.h"
#include "ui/hud/characters_targets_ui_controller.h"
#include "ui_hud_world.h"

namespace {

constexpr float kBorder = 90.0f;  // the marker template's border, pixels

class HudMarkersTest : public hud_testing::HudTest {
 protected:
  void SetUp() override {
    UseLevel(0, 1);  // the tutorial level with enemies
    StartMatch();
  }
  std::vector<CharacterTargetUiElement*> Markers() { return Hud<CharactersTargetsUiController>().Markers(); }
  engine::Camera& LevelCamera() { return *Level().CameraController()->CurrentCamera(); }
  static engine::SceneObject& Part(CharacterTargetUiElement& marker, const std::string& name) {
    for (engine::RectTransform* rect : marker.GetSceneObject().GetComponentsInChildren<engine::RectTransform>(true)) {
      if (rect->GetSceneObject().Name() == name) return rect->GetSceneObject();
    }
    ADD_FAILURE() << "no " << name;
    return marker.GetSceneObject();
  }
  // Where the marker's moving part shows, window pixels.
  static glm::vec2 MarkerAt(CharacterTargetUiElement& marker) {
    return glm::vec2(Part(marker, "TargetPoint").GetComponent<engine::RectTransform>()->WorldPosition());
  }
  void Settle() { ui.world.Step(40); }  // the marker eases toward its goal
};

TEST_F(HudMarkersTest, AMarkerFollowsItsTargetAndLeavesWhenItDies) {
  EnemyCharacter* enemy = LiveEnemy();
  ASSERT_NE(enemy, nullptr);
  EXPECT_TRUE(Markers().empty());
  Level().TargetsController()->AddTargetCharacter(enemy);
  ASSERT_EQ(Markers().size(), 1u);
  EXPECT_EQ(Markers()[0]->Character(), enemy);

  // In front of the camera, far enough to carry a marker, and inside the screen.
  engine::Camera& camera = LevelCamera();
  const glm::vec3 ahead = camera.ScreenToWorldPoint(glm::vec3(400.0f, 500.0f, 20.0f));
  enemy->GetTransform().SetPosition(ahead - (enemy->CenterPoint()->Position() - enemy->GetTransform().Position()));
  Settle();
  const glm::vec3 seen = camera.WorldToScreenPoint(enemy->CenterPoint()->Position());
  EXPECT_FALSE(Markers()[0]->IsOffscreen());
  // It eases after a target that walks, so it trails it by a little.
  EXPECT_NEAR(MarkerAt(*Markers()[0]).x, seen.x, 12.0f);
  EXPECT_NEAR(MarkerAt(*Markers()[0]).y, seen.y, 12.0f);
  EXPECT_TRUE(Part(*Markers()[0], "Visual").ActiveSelf());
  EXPECT_FALSE(Part(*Markers()[0], "ArrowPivot").ActiveSelf()) << "no arrow on screen";

  const engine::Ref<CharacterTargetUiElement> marker(Markers()[0]);
  enemy->HealthComponent()->ForceKill(CharacterKillType::Ragdoll);
  ui.world.Step();
  EXPECT_TRUE(Markers().empty());
  EXPECT_FALSE(marker) << "destroyed";
}

TEST_F(HudMarkersTest, AnOffscreenTargetPinsItsMarkerToTheBorderWithTheArrowTowardIt) {
  EnemyCharacter* enemy = LiveEnemy();
  ASSERT_NE(enemy, nullptr);
  Level().TargetsController()->AddTargetCharacter(enemy);
  engine::Camera& camera = LevelCamera();
  const glm::vec2 size(camera.TargetSize());
  // Far to the right of the screen, at mid height.
  const glm::vec3 right = camera.ScreenToWorldPoint(glm::vec3(size.x * 3.0f, size.y * 0.5f, 15.0f));
  enemy->GetTransform().SetPosition(right - (enemy->CenterPoint()->Position() - enemy->GetTransform().Position()));
  Settle();
  CharacterTargetUiElement& marker = *Markers()[0];
  EXPECT_TRUE(marker.IsOffscreen());
  EXPECT_NEAR(MarkerAt(marker).x, size.x - kBorder, 2.0f);
  EXPECT_TRUE(Part(marker, "ArrowPivot").ActiveSelf());
  const glm::quat arrow = Part(marker, "ArrowPivot").GetTransform().LocalRotation();
  EXPECT_NEAR(glm::degrees(glm::roll(arrow)), 0.0f, 2.0f) << "pointing right";

  // Behind the camera: pinned at mid height to an edge, whatever the depth.
  const glm::vec3 behind = camera.GetTransform().Position() - camera.GetTransform().Forward() * 5.0f;
  enemy->GetTransform().SetPosition(behind);
  Settle();
  EXPECT_TRUE(marker.IsOffscreen());
  EXPECT_NEAR(MarkerAt(marker).y, size.y * 0.5f, 2.0f);
  const float x = MarkerAt(marker).x;
  EXPECT_TRUE(std::abs(x - kBorder) < 2.0f || std::abs(x - (size.x - kBorder)) < 2.0f) << x;
}

TEST_F(HudMarkersTest, TargetsAlreadyMarkedWhenTheScreenShowsGetMarkersInOrder) {
  EnemyCharacter* first = LiveEnemy(0);
  EnemyCharacter* second = LiveEnemy(1);
  ASSERT_NE(second, nullptr);
  screens.HideScreen<GameScreen>();
  ui.Settle();
  Level().TargetsController()->AddTargetCharacter(first);
  Level().TargetsController()->AddTargetCharacter(second);
  screens.ShowScreen<GameScreen>();
  ui.Settle();
  ASSERT_EQ(Markers().size(), 2u);
  EXPECT_EQ(Markers()[0]->Character(), first);
  EXPECT_EQ(Markers()[1]->Character(), second);
  screens.HideScreen<GameScreen>();
  EXPECT_TRUE(Markers().empty());
  Level().TargetsController()->AddTargetCharacter(first);
  EXPECT_TRUE(Markers().empty()) << "not listening while hidden";
}

}  // namespace
