/*
 * Loads the camera controller template that the game data provides and checks its contents instead
 * of a hand-built rig. One test watches the log from loading through the first frames; the other
 * switches to each listed camera type in turn and checks the values of the entry that becomes
 * current.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "camera/camera_controller.h"
#include "camera/camera_types.h"
#include "engine/assets/instantiate.h"
#include "engine/assets/template.h"
#include "support/log_capture.h"
#include "support/test_world.h"

namespace {

// Kept by hand: a camera type missing from this list is not checked below, and an entry that names
// it as a previous type fails.
constexpr std::string_view kAllTypes[] = {
    CameraTypes::DefaultCamera,       CameraTypes::DashCamera,
    CameraTypes::FlightSlicerCamera,  CameraTypes::FlightSlicerTargetingCamera,
    CameraTypes::FlightSlicerPreTargetingCamera, CameraTypes::CharacterSlicingCamera,
    CameraTypes::MenuCamera,          CameraTypes::ThirdPersonCamera,
    CameraTypes::AirSlicingCamera,    CameraTypes::FinishCamera,
    CameraTypes::VantrelTargeting,    CameraTypes::ShopCamera,
};

bool IsKnownType(const std::string& type) {
  for (std::string_view known : kAllTypes) {
    if (known == type) return true;
  }
  return false;
}

TEST(CameraPrefabTest, TheTemplateLoadsCleanlyAndStartsOnTheMenuCamera) {
  testing_support::TestWorld world;
  // Opened before the load, so problems in loading, instantiating and the first two frames are all
  // counted.
  testing_support::ScopedLogCapture log;
  auto prefab = world.GetResources().LoadTemplate("Prefabs/CameraController");
  ASSERT_NE(prefab, nullptr);

  CameraController* controller = engine::Instantiate(*prefab).GetComponent<CameraController>();
  ASSERT_NE(controller, nullptr);
  world.Step(2);

  EXPECT_EQ(log.Errors(), 0);
  EXPECT_EQ(log.Warnings(), 0);
  ASSERT_NE(controller->CurrentCamera(), nullptr);
  EXPECT_TRUE(controller->CurrentCamera()->IsMain());
  EXPECT_EQ(controller->CurrentCameraType(), CameraTypes::MenuCamera);
}

TEST(CameraPrefabTest, EveryCameraTypeHasASoundEntry) {
  testing_support::TestWorld world;
  auto prefab = world.GetResources().LoadTemplate("Prefabs/CameraController");
  ASSERT_NE(prefab, nullptr);
  CameraController& controller = *engine::Instantiate(*prefab).GetComponent<CameraController>();
  testing_support::ScopedLogCapture log;

  for (std::string_view type : kAllTypes) {
    SCOPED_TRACE(std::string(type));
    // Switched at once, so the entry can be read without stepping the world.
    controller.SetNewCameraInfo(type, {}, {}, true);
    const CameraInfo* info = controller.CurrentCameraInfo();
    // Stops the whole test, since the checks below dereference the pointer.
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->Type, type);
    EXPECT_GT(info->FollowSpeed, 0.0f);
    EXPECT_GT(info->LookSpeed, 0.0f);
    EXPECT_GT(info->switchDuration, 0.0f);
    // Keeps the camera more than one unit away from the point it follows.
    EXPECT_GT(glm::length(info->PositionOffset), 1.0f);
    EXPECT_EQ(info->SwitchPositionCurve.Check(), "");
    EXPECT_EQ(info->SwitchRotationCurve.Check(), "");
    // The switch settings are checked only for entries that list previous types; the others may
    // leave them at zero.
    for (const std::string& previous : info->SwitchSettings.PrevCameraTypes) {
      EXPECT_TRUE(IsKnownType(previous)) << previous;
      EXPECT_GT(info->SwitchSettings.SwitchDuration, 0.0f);
      EXPECT_GT(info->SwitchSettings.SwitchFollowSpeed, 0.0f);
    }
  }
  EXPECT_EQ(log.Errors(), 0);
}

}  // namespace
