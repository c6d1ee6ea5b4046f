/*
 * Checks a camera controller in its role as the global camera service. Each test builds a Rig from
 * the same catalogue, calls Initialize() to put the controller in the ICameraService seam, and
 * then works through the seam, the controller itself or the game state entities. Dispose() or
 * destruction takes it out again. The seam and the state singletons are shared by the whole
 * process, so order matters: register first, switch afterwards.
 */
#include <gtest/gtest.h>

#include "camera_rig.h"
#include "core/game_container.h"
#include "core/game_state_manager.h"
#include "core/menu_state_entity.h"
#include "core/seams/seam.h"
#include "core/shop_state_entity.h"
#include "support/log_capture.h"

namespace {

using camera_testing::ExpectNear;
using camera_testing::Info;
using camera_testing::Rig;

std::vector<nlohmann::json> Catalogue() {
  return {Info("Start", {0, 0, 0}, {0, 0, 0}, 0.0f), Info("Other", {0, 1, -2}, {0, 0, 0}, 0.5f),
          Info("Slow", {0, 0, -10}, {0, 0, 0}, 1.0f), Info("MenuCamera", {0, 1.5f, 4}, {10, 180, 0}, 0.3f),
          Info("ShopCamera", {0, 0.3f, -2.5f}, {5, 0, 0}, 0.3f)};
}

TEST(CameraServiceTest, TheControllerIsTheServiceFromInitializeToDispose) {
  Rig rig(Catalogue());
  EXPECT_EQ(Seam<ICameraService>(), nullptr);

  rig.controller->Initialize();
  ICameraService* service = Seam<ICameraService>();
  ASSERT_EQ(service, static_cast<ICameraService*>(rig.controller));
  EXPECT_EQ(service->CurrentCameraType(), "Start");
  EXPECT_EQ(service->MainCamera(), rig.object);

  service->SetNewCameraInfo("Other");
  EXPECT_EQ(service->CurrentCameraType(), "Other");
  engine::Transform& point = rig.MakeObject("Point", {0, 0, 5});
  service->SetTarget(&point.GetSceneObject());
  EXPECT_EQ(service->Target(), &point.GetSceneObject());
  EXPECT_EQ(rig.controller->CurrentTarget(), &point);
  // Forty frames outlast the 0.5 s blend to Other, which takes 30 at 60 frames a second. The rig
  // then stands at the target plus the offset: (0, 0, 5) + (0, 1, -2) = (0, 1, 3).
  rig.world.Step(40);
  ExpectNear(rig.Transform().Position(), {0, 1, 3});

  rig.controller->Dispose();
  EXPECT_EQ(Seam<ICameraService>(), nullptr);
}

TEST(CameraServiceTest, DisposeStopsThePendingBlendAndItsEnd) {
  Rig rig(Catalogue());
  rig.controller->Initialize();
  int done = 0;
  rig.controller->SetNewCameraInfo("Slow", [&] { ++done; });
  rig.world.Step(20);

  rig.controller->Dispose();
  const glm::vec3 stopped = rig.controller->TargetPositionOffset();
  // Slow needs 60 frames and 20 have run, so 90 more would carry a surviving blend past its end
  // and raise done.
  rig.world.Step(90);

  EXPECT_EQ(done, 0);
  ExpectNear(rig.controller->TargetPositionOffset(), stopped, 1e-6f);
}

TEST(CameraServiceTest, AControllerLeavesTheServiceOnlyIfItStillHoldsIt) {
  Rig rig(Catalogue());
  CameraController& next = *engine::Instantiate(*rig.prototype).GetComponent<CameraController>();
  rig.controller->Initialize();
  // The later Initialize() takes the seam over, so disposing the earlier controller must not empty
  // it.
  next.Initialize();

  rig.controller->Dispose();
  EXPECT_EQ(Seam<ICameraService>(), static_cast<ICameraService*>(&next));

  // Destroyed with its level, never disposed: it must not stay behind as a dangling service.
  rig.world.GetWorld().Destroy(next.GetSceneObject());
  rig.world.Step();
  EXPECT_EQ(Seam<ICameraService>(), nullptr);
}

TEST(CameraServiceTest, StateEntitiesSwitchTheCameraAndItsTargetThroughTheService) {
  Rig rig(Catalogue());
  rig.controller->Initialize();
  engine::Transform& levelPoint = rig.MakeObject("LevelPoint", {0, 0, 20});
  rig.controller->SetCurrentTarget(&levelPoint);
  testing_support::ScopedLogCapture log;
  // Both entities are fetched before the first state change, so that they exist when
  // SetGameState() is called.
  MenuStateEntity::Instance();
  ShopStateEntity::Instance();
  EXPECT_EQ(GameContainer::Instance().GetCameraController(), static_cast<ICameraService*>(rig.controller));
  EXPECT_EQ(GameContainer::Instance().MainCamera(), rig.object);

  GameStateManager::Instance().SetGameState(GameState::Menu);
  EXPECT_EQ(rig.controller->CurrentCameraType(), "MenuCamera");

  GameStateManager::Instance().SetGameState(GameState::Shop);
  EXPECT_EQ(rig.controller->CurrentCameraType(), "ShopCamera");
  engine::SceneObject* shopPoint = rig.world.GetWorld().Find("ShopCameraPoint", true);
  ASSERT_NE(shopPoint, nullptr);
  EXPECT_EQ(rig.controller->Target(), shopPoint);
  rig.world.Step(40);
  ExpectNear(rig.Transform().Position(), shopPoint->GetTransform().Position() + glm::vec3(0, 0.3f, -2.5f));

  GameStateManager::Instance().SetGameState(GameState::Menu);
  EXPECT_EQ(rig.controller->CurrentCameraType(), "MenuCamera");
  // Shop put its own point in place of the level's target; going back to Menu has to restore
  // levelPoint, not just change the camera type.
  EXPECT_EQ(rig.controller->CurrentTarget(), &levelPoint);
  EXPECT_EQ(log.Errors(), 0);
}

}  // namespace
