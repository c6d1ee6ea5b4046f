/*
 * Checks how the camera controller moves from one catalogue entry to another. A normal switch
 * resets some options, runs the setup callback, then blends position and rotation offsets over the
 * entry's duration and calls the end callback once. A forced switch applies the entry at once. The
 * tests step a simulated world at 60 frames a second, so a duration of 1.0 means 60 steps, and
 * they read the offsets and speeds between steps. Most step counts overshoot a blend's end by a
 * few frames rather than hit it exactly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "camera/euler_rotation.h"
#include "camera_rig.h"
#include "core/utils/vector_axis.h"
#include "support/log_capture.h"

namespace {

using camera_testing::ExpectNear;
using camera_testing::Info;
using camera_testing::Rig;
using Calls = std::vector<std::string>;

// Turn about the vertical axis in degrees, which lets a test compare a rotation with the angles
// written in the catalogue entry.
float Yaw(glm::quat rotation) { return RotationToEuler(rotation).y; }

TEST(CameraSwitchTest, BlendFollowsEachCurveAndEndsOnceAfterTheDuration) {
  nlohmann::json wide = Info("Wide", {0, 10, -20}, {0, 90, 0}, 1.0f);
  wide["SwitchPositionCurve"] = camera_testing::ThreeKeyCurve(0.8f);  // the rotation keeps the linear default
  Rig rig({Info("Start", {0, 0, 0}, {0, 0, 0}, 0.0f), wide});
  // Start has a duration of 0, so a few frames are enough to finish its own blend before the
  // switch under test begins.
  rig.world.Step(3);
  int done = 0;

  rig.controller->SetNewCameraInfo("Wide", [&] { ++done; });
  rig.world.Step(30);

  // Frame 30 of 60 is the middle of the blend. The position curve gives 0.8 there, so 10 becomes 8
  // and -20 becomes -16, while the linear rotation has covered half of its 90 degrees.
  ExpectNear(rig.controller->TargetPositionOffset(), {0, 8, -16});
  EXPECT_NEAR(Yaw(rig.controller->TargetRotationOffset()), 45.0f, 0.05f);
  EXPECT_EQ(done, 0);

  rig.world.Step(32);
  ExpectNear(rig.controller->TargetPositionOffset(), {0, 10, -20});
  EXPECT_NEAR(Yaw(rig.controller->TargetRotationOffset()), 90.0f, 0.05f);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(rig.controller->CurrentCameraType(), "Wide");

  // Running on past the end shows that the callback is not repeated on later frames.
  rig.world.Step(30);
  EXPECT_EQ(done, 1);
}

TEST(CameraSwitchTest, ComingFromAListedTypeUsesTheCustomDurationAndSpeedsUntilTheBlendEnds) {
  struct Case {
    const char* name;
    const char* previous;
    int frames;  // the blend's duration
    float followSpeed;
    float lookSpeed;
  };
  const Case cases[] = {
      {"from a listed type", "Menu", 30, 1.0f, 2.0f},
      {"from another type", "Other", 60, 3.0f, 4.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    nlohmann::json run = Info("Run", {0, 0, -10}, {0, 0, 0}, 1.0f, 3.0f, 4.0f);
    // The custom duration and speeds count when the type being left is in PrevCameraTypes. Leaving
    // Menu gives 0.5 s, or 30 frames, with speeds 1 and 2; leaving Other keeps the entry's 1.0 s,
    // or 60 frames, with speeds 3 and 4.
    run["SwitchSettings"] = {
        {"PrevCameraTypes", {"Shop", "Menu"}}, {"SwitchDuration", 0.5f}, {"SwitchFollowSpeed", 1.0f}, {"SwitchLookSpeed", 2.0f}};
    Rig rig({Info("Start", {0, 0, 0}, {0, 0, 0}, 0.0f), Info("Menu", {0, 0, 0}, {0, 0, 0}, 0.0f),
             Info("Other", {0, 0, 0}, {0, 0, 0}, 0.0f), run});
    rig.controller->SetNewCameraInfo(c.previous, {});
    rig.world.Step(3);

    // The value -1 matches no expected speed, so the later comparisons fail if the callback has
    // not written to these.
    float followAtEnd = -1.0f;
    float lookAtEnd = -1.0f;
    int done = 0;
    rig.controller->SetNewCameraInfo("Run", [&] {
      ++done;
      followAtEnd = rig.controller->CurrentFollowSpeed();
      lookAtEnd = rig.controller->CurrentLookSpeed();
    });
    // The speeds are in force as soon as the call returns, before the blend's first frame.
    EXPECT_EQ(rig.controller->CurrentFollowSpeed(), c.followSpeed);
    EXPECT_EQ(rig.controller->CurrentLookSpeed(), c.lookSpeed);

    rig.world.Step(c.frames - 2);
    EXPECT_EQ(done, 0);
    // Two frames before the end a linear blend is at 28/30 or 58/60 of the way, about -9.3 or
    // -9.7, so it is still more than 0.1 short of -10.
    EXPECT_GT(rig.controller->TargetPositionOffset().z, -10.0f + 0.1f);

    rig.world.Step(3);
    EXPECT_EQ(done, 1);
    ExpectNear(rig.controller->TargetPositionOffset(), {0, 0, -10});
    // The end callback still sees the blend's speeds; the entry's own come back after it.
    EXPECT_EQ(followAtEnd, c.followSpeed);
    EXPECT_EQ(lookAtEnd, c.lookSpeed);

    rig.world.Step(2);  // a frame after the end the entry's own speeds apply
    EXPECT_EQ(rig.controller->CurrentFollowSpeed(), 3.0f);
    EXPECT_EQ(rig.controller->CurrentLookSpeed(), 4.0f);
  }
}

TEST(CameraSwitchTest, TheSwitchAxisMaskZeroesTheAxesItLeavesOut) {
  struct Case {
    const char* name;
    VectorAxis axis;
    glm::vec3 expected;
  };
  const Case cases[] = {
      {"all axes", VectorAxis::All, {3, 4, 5}},
      {"height only", VectorAxis::Y, {0, 4, 0}},
      {"ground plane", VectorAxis::X | VectorAxis::Z, {3, 0, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    nlohmann::json masked = Info("Masked", {3, 4, 5}, {0, 0, 0}, 0.25f);
    masked["SwitchAxis"] = static_cast<int>(c.axis);
    // Start sits at (1, 1, 1), so an axis left out of the mask shows whether it goes to 0 or keeps
    // its old value. With the Y mask (3, 4, 5) has to end as (0, 4, 0), not (1, 4, 1).
    Rig rig({Info("Start", {1, 1, 1}, {0, 0, 0}, 0.0f), masked});

    rig.controller->SetNewCameraInfo("Masked", {});
    rig.world.Step(20);

    ExpectNear(rig.controller->TargetPositionOffset(), c.expected);
  }
}

TEST(CameraSwitchTest, ZeroDurationBlendLandsOnTheNextFrame) {
  Rig rig({Info("Start", {0, 0, 0}, {0, 0, 0}, 0.0f), Info("Instant", {0, 2, -3}, {0, 90, 0}, 0.0f)});
  rig.world.Step(3);
  int done = 0;

  rig.controller->SetNewCameraInfo("Instant", [&] { ++done; });
  rig.world.Step();

  ExpectNear(rig.controller->TargetPositionOffset(), {0, 2, -3});
  EXPECT_NEAR(Yaw(rig.controller->TargetRotationOffset()), 90.0f, 0.01f);
  // The offsets are checked after one frame, but the callback and the rig's own position get two
  // more frames to follow.
  rig.world.Step(2);
  EXPECT_EQ(done, 1);
  ExpectNear(rig.Transform().Position(), {0, 2, -3});
}

TEST(CameraSwitchTest, ForcedSwitchAppliesAtOnceAndLeavesARunningBlendGoing) {
  Rig rig({Info("Start", {0, 0, 0}, {0, 0, 0}, 0.0f), Info("Slow", {0, 0, -10}, {0, 0, 0}, 1.0f),
           Info("Close", {0, 1, -2}, {0, 45, 0}, 5.0f, 7.0f, 8.0f)});
  rig.world.Step(3);
  Calls calls;
  rig.controller->SetNewCameraInfo("Slow", [&] { calls.push_back("blend end"); });
  rig.world.Step(6);

  // The last argument forces the switch. Close's duration of 5.0 plays no part: setup and switch
  // callbacks both run inside this call, in that order, and the offsets and speeds are already
  // Close's when it returns.
  rig.controller->SetNewCameraInfo(
      "Close", [&] { calls.push_back("switch"); }, [&] { calls.push_back("setup"); }, true);

  EXPECT_EQ(calls, (Calls{"setup", "switch"}));
  ExpectNear(rig.controller->TargetPositionOffset(), {0, 1, -2});
  EXPECT_NEAR(Yaw(rig.controller->TargetRotationOffset()), 45.0f, 0.01f);
  EXPECT_EQ(rig.controller->CurrentFollowSpeed(), 7.0f);
  EXPECT_EQ(rig.controller->CurrentLookSpeed(), 8.0f);

  // Slow had used 6 of its 60 frames, so 70 more take it past its end.
  rig.world.Step(70);
  EXPECT_EQ(calls, (Calls{"setup", "switch", "blend end"}));
  ExpectNear(rig.controller->TargetPositionOffset(), {0, 0, -10});  // the older blend still wrote its end
  EXPECT_EQ(rig.controller->CurrentFollowSpeed(), 7.0f);            // not the blended entry's speeds
}

TEST(CameraSwitchTest, UnknownTypeIsLoggedAndChangesNothing) {
  Rig rig({Info("Start", {0, 2, -3}, {0, 0, 0}, 0.0f)});
  rig.world.Step(3);
  const glm::vec3 offset = rig.controller->TargetPositionOffset();
  int calls = 0;
  testing_support::ScopedLogCapture log;

  rig.controller->SetNewCameraInfo("Nowhere", [&] { ++calls; }, [&] { ++calls; }, false);
  // The forced and the blended path each report the unknown name once, which makes two errors, and
  // neither runs a callback.
  rig.controller->SetNewCameraInfo("Nowhere", [&] { ++calls; }, [&] { ++calls; }, true);
  rig.world.Step(5);

  EXPECT_EQ(log.Errors(), 2);
  EXPECT_EQ(log.CountContaining("Can't find camera type Nowhere"), 2);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(rig.controller->CurrentCameraType(), "Start");
  ExpectNear(rig.controller->TargetPositionOffset(), offset);
}

TEST(CameraSwitchTest, ASecondBlendStopsTheFirstWhoseEndNeverComes) {
  Rig rig({Info("Start", {0, 0, 0}, {0, 0, 0}, 0.0f), Info("Slow", {0, 0, -10}, {0, 0, 0}, 1.0f),
           Info("Other", {4, 0, 0}, {0, 0, 0}, 0.5f)});
  rig.world.Step(3);
  int first = 0;
  int second = 0;

  rig.controller->SetNewCameraInfo("Slow", [&] { ++first; });
  rig.world.Step(20);
  rig.controller->SetNewCameraInfo("Other", [&] { ++second; });
  // Long enough for both blends to end, so a first blend that was still alive would show up in its
  // counter or pull the offset towards Slow.
  rig.world.Step(120);

  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  ExpectNear(rig.controller->TargetPositionOffset(), {4, 0, 0});
}

TEST(CameraSwitchTest, ASwitchStartedFromTheEndCallbackKeepsItsOwnSpeeds) {
  nlohmann::json second = Info("Second", {0, 0, -4}, {0, 0, 0}, 0.5f, 5.0f, 6.0f);
  second["SwitchSettings"] = {
      {"PrevCameraTypes", {"First"}}, {"SwitchDuration", 0.5f}, {"SwitchFollowSpeed", 1.0f}, {"SwitchLookSpeed", 1.0f}};
  Rig rig({Info("Start", {0, 0, 0}, {0, 0, 0}, 0.0f), Info("First", {0, 0, -2}, {0, 0, 0}, 0.2f), second});
  rig.world.Step(3);
  int done = 0;

  // The second switch begins inside the first one's end callback. The first blend must not put
  // back ordinary speeds afterwards, or Second would follow at its own 5 instead of the 1 set for
  // coming from First.
  rig.controller->SetNewCameraInfo("First", [&] { rig.controller->SetNewCameraInfo("Second", [&] { ++done; }); });
  // First lasts 12 frames and Second 30, so frame 16 falls inside the second blend and 40 more
  // frames pass its end.
  rig.world.Step(16);  // the first blend has ended, the second runs

  EXPECT_EQ(rig.controller->CurrentCameraType(), "Second");
  EXPECT_EQ(rig.controller->CurrentFollowSpeed(), 1.0f);
  rig.world.Step(40);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(rig.controller->CurrentFollowSpeed(), 5.0f);
}

TEST(CameraSwitchTest, SetupRunsAfterTheResetSoItsChoicesStand) {
  Rig rig({Info("Start", {0, 0, -5}, {0, 0, 0}, 0.0f), Info("Other", {0, 0, -5}, {0, 0, 0}, 0.5f)});
  engine::Transform& look = rig.MakeObject("Look", {0, 0, 10});
  engine::Transform& target = rig.MakeObject("Target", {0, 0, 0});
  rig.controller->SetCurrentTarget(&target);
  rig.controller->SetCurrentLookTarget(&look);
  rig.controller->SetUseLookForward(true);
  rig.controller->SetUseTargetForwardForPosition(true);
  rig.controller->SetAdditionalPositionOffset(2.0f);
  rig.controller->SetCurrentControlledPositionAxis(VectorAxis::Y);
  rig.controller->SetAdditionalRotationOffset({0, 10, 0});

  bool checked = false;
  // Setup runs between the reset and the blend. It sees the look target, both flags, the extra
  // position offset and the axis mask back at their defaults, while the target and the extra
  // rotation are kept. What it sets here must last through the blend.
  rig.controller->SetNewCameraInfo("Other", {}, [&] {
    CameraController& camera = *rig.controller;
    EXPECT_EQ(camera.CurrentLookTarget(), nullptr);
    EXPECT_FALSE(camera.UseLookForward());
    EXPECT_FALSE(camera.UseTargetForwardForPosition());
    EXPECT_EQ(camera.AdditionalPositionOffset(), 0.0f);
    EXPECT_EQ(camera.CurrentControlledPositionAxis(), VectorAxis::All);
    ExpectNear(camera.AdditionalRotationOffset(), {0, 10, 0});  // not part of the reset
    EXPECT_EQ(camera.CurrentTarget(), &target);
    camera.SetCurrentLookTarget(&look);
    camera.SetUseLookForward(true);
    checked = true;
  });
  rig.world.Step(40);

  EXPECT_TRUE(checked);
  EXPECT_EQ(rig.controller->CurrentLookTarget(), &look);
  EXPECT_TRUE(rig.controller->UseLookForward());
}

TEST(CameraSwitchTest, TheStartBlendSetsOffFromWhereTheRigIsPlaced) {
  Rig rig({Info("Start", {0, 6, -8}, {20, 0, 0}, 1.0f)}, {"Start", {0, 3, -4}, {0, 30, 0}});

  // Start took the rig's own pose as the blend's beginning, for the rotation too.
  EXPECT_GT(camera_testing::Alignment(rig.controller->TargetRotationOffset(), EulerToRotation({0, 30, 0})),
            std::cos(glm::radians(1.0f)));
  // Halfway from (0, 3, -4) to (0, 6, -8) is (0, 4.5, -6). A blend that set off from the origin
  // would be at (0, 3, -4) instead.
  rig.world.Step(29);
  ExpectNear(rig.controller->TargetPositionOffset(), {0, 4.5f, -6});
  rig.world.Step(32);
  ExpectNear(rig.controller->TargetPositionOffset(), {0, 6, -8});
  EXPECT_GT(camera_testing::Alignment(rig.controller->TargetRotationOffset(), EulerToRotation({20, 0, 0})),
            1.0f - 1e-6f);
}

}  // namespace
