/*
 * Steps a camera rig frame by frame and compares where the camera ends up with values worked out
 * from its entry, its target and the frame length. A test places targets, switches to an entry,
 * then steps the world, because the controller moves the camera during frames. Speeds default to
 * values that close the whole gap in one frame; tests about gliding pass a speed of 6 instead,
 * which closes a tenth of it. The later tests cover shakes and changes of camera size, whose
 * callbacks are counted to show that they run once or not at all.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "camera/euler_rotation.h"
#include "camera_rig.h"
#include "core/time_manager.h"
#include "support/log_capture.h"

namespace {

using camera_testing::ExpectNear;
using camera_testing::Info;
using camera_testing::kFrame;
using camera_testing::Rig;

// Degrees between two rotations.
float AngleBetween(glm::quat a, glm::quat b) {
  // The dot product is the cosine of half the angle, hence the doubling: 0.7071 gives 45 degrees,
  // so 90. Rounding can push it slightly above 1, where acos would return NaN, so it is capped.
  return glm::degrees(2.0f * std::acos(std::min(1.0f, camera_testing::Alignment(a, b))));
}

TEST(CameraFollowTest, FollowAndLookUseUnscaledTimeWhenTheEntrySaysSo) {
  struct Case {
    const char* name;
    float timeScale;
    bool unscaled;
    float progress;  // fraction of the gap closed in one frame at speed 6
  };
  // At speed 6 an unscaled frame closes 6/60 = 0.1 of the gap, which is 1 unit and 9 degrees. With
  // time slowed to 0.05 the scaled rows close 0.005, which is 0.05 units and 0.45 degrees.
  const Case cases[] = {
      {"frozen, unscaled", 0.0f, true, 6.0f * kFrame},
      {"frozen, scaled", 0.0f, false, 0.0f},
      {"slow motion, unscaled", 0.05f, true, 6.0f * kFrame},
      {"slow motion, scaled", 0.05f, false, 6.0f * kFrame * 0.05f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    nlohmann::json chase = Info("Chase", {0, 0, 0}, {0, 90, 0}, 0.0f, 6.0f, 6.0f);
    chase["IsUnscaleFollowTime"] = c.unscaled;
    chase["IsUnscaleLookTime"] = c.unscaled;
    Rig rig({Info("Start", {0, 0, 0}, {0, 0, 0}, 0.0f), chase});
    rig.controller->SetCurrentTarget(&rig.MakeObject("Target", {0, 0, 10}));
    rig.controller->SetNewCameraInfo("Chase", {}, {}, true);
    // Put back at the origin facing ahead, so that the gap to be closed is exactly 10 units and 90
    // degrees whatever the switch did.
    rig.Transform().SetPosition({0, 0, 0});
    rig.Transform().SetRotation(glm::quat(1, 0, 0, 0));
    // Set right before the measured frame, so that only this one step runs at the row's scale.
    TimeManager::Instance().SetTimeScaleImmediate(c.timeScale);

    rig.world.Step();

    EXPECT_NEAR(rig.Transform().Position().z, 10.0f * c.progress, 1e-3f);
    EXPECT_NEAR(AngleBetween(rig.Transform().Rotation(), glm::quat(1, 0, 0, 0)), 90.0f * c.progress, 0.05f);
  }
}

TEST(CameraFollowTest, TheCameraFollowsTheTargetAtTheEntrysOffset) {
  Rig rig({Info("Start", {0, 0, 0}, {0, 0, 0}, 0.0f), Info("Chase", {0, 2, -10}, {0, 0, 0}, 0.0f)});
  engine::Transform& target = rig.MakeObject("Target", {1, 0, 5});
  rig.controller->SetCurrentTarget(&target);
  rig.controller->SetNewCameraInfo("Chase", {}, {}, true);
  rig.world.Step();
  // Target plus offset: {1, 0, 5} + {0, 2, -10}. One step is enough because the default speed
  // closes the whole gap.
  ExpectNear(rig.Transform().Position(), {1, 2, -5});

  target.SetPosition({3, 0, 8});
  rig.world.Step();
  ExpectNear(rig.Transform().Position(), {3, 2, -2});
}

TEST(CameraFollowTest, NewTargetKeepsTheCameraInPlaceUntilASwitchBlendsTheOffset) {
  Rig rig({Info("Start", {0, 3, -4}, {0, 0, 0}, 0.0f)}, {"Start", {0, 3, -4}});
  rig.world.Step(3);
  ExpectNear(rig.Transform().Position(), {0, 3, -4});
  engine::Transform& target = rig.MakeObject("Target", {5, 0, 1});

  rig.controller->SetCurrentTarget(&target);
  // The offset is recomputed from the camera's present place, {0, 3, -4} - {5, 0, 1}, so changing
  // the target alone does not make the camera jump.
  ExpectNear(rig.controller->TargetPositionOffset(), {-5, 3, -5});
  rig.world.Step(5);
  ExpectNear(rig.Transform().Position(), {0, 3, -4});

  // Switching to the same entry again brings back its own offset: {5, 0, 1} + {0, 3, -4} = {5, 3,
  // -3}. The entry's duration is 0, so a few frames are plenty.
  rig.controller->SetNewCameraInfo("Start", {});
  rig.world.Step(3);
  ExpectNear(rig.Transform().Position(), {5, 3, -3});

  rig.controller->SetCurrentTarget(nullptr);  // no target counts as the origin
  ExpectNear(rig.controller->TargetPositionOffset(), {5, 3, -3});
  EXPECT_EQ(rig.controller->Target(), nullptr);
}

TEST(CameraFollowTest, PullBackRunsAlongTheViewAsItPointsWhenWritten) {
  struct Case {
    const char* name;
    glm::vec3 angle;
    glm::vec3 expected;
  };
  // The camera moves 2 units against its forward direction. Facing +x it goes to x = -2, and
  // facing straight down it rises to y = 2, with the entry's -10 on z left as it was.
  const Case cases[] = {
      {"looking ahead", {0, 0, 0}, {0, 0, -12}},
      {"looking right", {0, 90, 0}, {-2, 0, -10}},
      {"looking down", {90, 0, 0}, {0, 2, -10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig rig({Info("Start", {0, 0, 0}, {0, 0, 0}, 0.0f), Info("View", {0, 0, -10}, c.angle, 0.0f)});
    rig.controller->SetNewCameraInfo("View", {}, {}, true);
    // Lets the camera turn to the row's angle first, so the pull-back is written with that view in
    // place.
    rig.world.Step(2);

    rig.controller->SetAdditionalPositionOffset(2.0f);
    rig.world.Step(2);

    EXPECT_EQ(rig.controller->AdditionalPositionOffset(), 2.0f);
    ExpectNear(rig.Transform().Position(), c.expected);
  }
}

TEST(CameraFollowTest, ClearingThePullBackLetsTheCameraGlideBackAtTheFollowSpeed) {
  Rig rig({Info("Start", {0, 0, 0}, {0, 0, 0}, 0.0f), Info("Chase", {0, 0, -10}, {0, 0, 0}, 0.0f, 6.0f, 6.0f)});
  rig.controller->SetNewCameraInfo("Chase", {}, {}, true);
  rig.controller->SetAdditionalPositionOffset(2.0f);
  // Each frame leaves 0.9 of the gap, so after 240 frames what remains is far below the tolerance.
  rig.world.Step(240);
  ExpectNear(rig.Transform().Position(), {0, 0, -12});

  rig.controller->SetAdditionalPositionOffset(0.0f);
  rig.world.Step();
  // The first frame closes a tenth of the 2 units, from -12 to -11.8, instead of jumping back to
  // -10.
  EXPECT_NEAR(rig.Transform().Position().z, -12.0f + 2.0f * 6.0f * kFrame, 1e-3f);

  rig.world.Step(240);
  ExpectNear(rig.Transform().Position(), {0, 0, -10});
}

TEST(CameraFollowTest, LookModesAimTheCamera) {
  struct Case {
    const char* name;
    glm::vec3 angle;               // the entry's
    bool hasLookTarget;
    glm::vec3 lookTargetPosition;
    glm::vec3 lookTargetAngles;
    bool useLookForward;
    glm::vec3 additionalRotation;
    glm::vec3 expectedForward;
  };
  const glm::vec3 zero(0.0f);
  // Sine and cosine of 45 degrees, the two parts of a forward vector turned halfway between +z and
  // +x.
  const float s = std::sqrt(0.5f);
  // The entry's angle is added when aiming at a look target but ignored when following that
  // target's forward: the row with 30 degrees still faces -x. The additional rotation does count
  // there, so -90 + 90 faces +z.
  const Case cases[] = {
      {"the entry's angle", {0, 90, 0}, false, zero, zero, false, zero, {1, 0, 0}},
      {"the angle plus the additional rotation", {0, 45, 0}, false, zero, zero, false, {0, 45, 0}, {1, 0, 0}},
      {"at a look target", zero, true, {0, 0, -10}, zero, false, zero, {0, 0, -1}},
      {"at a look target, the entry's angle on top", {0, 45, 0}, true, {0, 0, 10}, zero, false, zero, {s, 0, s}},
      {"along the look target's forward", {0, 30, 0}, true, {0, 0, 10}, {0, -90, 0}, true, zero, {-1, 0, 0}},
      {"along the look target's forward, plus the additional rotation", zero, true, {0, 0, 10}, {0, -90, 0}, true,
       {0, 90, 0}, {0, 0, 1}},
      {"at a look target in the camera's own place", {0, 0, 0}, true, zero, zero, false, zero, {0, 0, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig rig({Info("Start", {0, 0, 0}, {0, 0, 0}, 0.0f), Info("Look", {0, 0, 0}, c.angle, 0.0f)});
    rig.controller->SetNewCameraInfo("Look", {}, {}, true);
    if (c.hasLookTarget) {
      rig.controller->SetCurrentLookTarget(&rig.MakeObject("LookTarget", c.lookTargetPosition, c.lookTargetAngles));
    }
    rig.controller->SetUseLookForward(c.useLookForward);
    rig.controller->SetAdditionalRotationOffset(c.additionalRotation);

    rig.world.Step(2);

    ExpectNear(rig.Transform().Position(), zero);
    ExpectNear(rig.Transform().Forward(), c.expectedForward);
  }
}

TEST(CameraFollowTest, LocalEntriesMoveTheRigRelativeToItsParent) {
  nlohmann::json local = Info("Local", {0, 1, -2}, {0, 90, 0}, 0.0f);
  local["useGlobal"] = false;
  Rig rig({Info("Start", {0, 0, 0}, {0, 0, 0}, 0.0f), local});
  // The parent's shift of 10 on x separates the two modes: a global write would put the camera at
  // {0, 1, -2} in the world.
  engine::Transform& parent = rig.MakeObject("Parent", {10, 0, 0});
  rig.Transform().SetParent(&parent);
  rig.controller->SetNewCameraInfo("Local", {}, {}, true);

  rig.world.Step(2);

  ExpectNear(rig.Transform().LocalPosition(), {0, 1, -2});
  ExpectNear(rig.Transform().Position(), {10, 1, -2});
  ExpectNear(rig.Transform().Forward(), {1, 0, 0});
}

TEST(CameraFollowTest, TargetForwardModeKeepsTheCameraBehindTheTarget) {
  nlohmann::json behind = Info("Behind", {0, 2, -5}, {0, 0, 0}, 0.0f);
  nlohmann::json flat = Info("Flat", {0, 2, -5}, {0, 0, 0}, 0.5f);
  flat["SwitchAxis"] = static_cast<int>(VectorAxis::X | VectorAxis::Z);
  Rig rig({Info("Start", {0, 0, 0}, {0, 0, 0}, 0.0f), behind, flat});
  engine::Transform& target = rig.MakeObject("Target", {0, 0, 0}, {0, 90, 0});
  // Length of the entry's offset {0, 2, -5}: the square root of 4 + 25, about 5.39.
  const float length = std::sqrt(29.0f);
  rig.controller->SetCurrentTarget(&target);
  rig.controller->SetNewCameraInfo("Behind", {}, {}, true);

  rig.controller->SetUseTargetForwardForPosition(true);
  // The target is turned to face +x, so behind it is -x. The full length of the offset goes into
  // that direction and the height of 2 is kept on top.
  ExpectNear(rig.controller->TargetPositionOffset(), {-length, 2, 0});

  // Switched on in a blend's setup: the end offset is behind the target, cut to the entry's axes.
  rig.controller->SetNewCameraInfo("Flat", {}, [&] { rig.controller->SetUseTargetForwardForPosition(true); });
  // The offset before the switch, {-sqrt(29), 2, 0}, has length sqrt(33), about 5.74. That length
  // is laid out behind the target and y is dropped, because the entry's axes are only x and z.
  ExpectNear(rig.controller->TargetPositionOffset(), {-std::sqrt(length * length + 4.0f), 0, 0});
  // Forty frames outlast the blend of 0.5 s, which is 30 frames, so the offset has settled at the
  // length of the entry's own offset.
  rig.world.Step(40);
  ExpectNear(rig.controller->TargetPositionOffset(), {-length, 0, 0});
}

TEST(CameraShakeTest, ShakeDisplacesTheCameraThenEndsOnceAndComesToRest) {
  Rig rig({Info("Start", {0, 0, 0}, {0, 0, 0}, 0.0f)});
  rig.world.Step(3);
  int done = 0;
  int doneAtFrame = -1;
  float largest = 0.0f;

  rig.controller->Shake([&] { ++done; });
  for (int frame = 1; frame <= 40; ++frame) {
    rig.world.Step();
    largest = std::max(largest, glm::length(rig.Transform().Position()));
    // Keeps the first frame at which the callback had run; -1 means it never did and fails the
    // lower bound below.
    if (done == 1 && doneAtFrame < 0) doneAtFrame = frame;
  }

  // Duration 0.2 counted down at half speed: 0.4 s of scaled time.
  EXPECT_GE(doneAtFrame, 24);
  EXPECT_LE(doneAtFrame, 27);
  EXPECT_GT(largest, 0.0f);
  EXPECT_LE(largest, 0.1f + 1e-5f);
  ExpectNear(rig.Transform().Position(), {0, 0, 0}, 1e-5f);
  // Stepping on after the end shows that the callback is not repeated.
  rig.world.Step(60);
  EXPECT_EQ(done, 1);
}

TEST(CameraShakeTest, ShakeNeverEndsWhileTimeIsFrozen) {
  Rig rig({Info("Start", {0, 0, 0}, {0, 0, 0}, 0.0f)});
  int done = 0;
  TimeManager::Instance().SetTimeScaleImmediate(0.0f);

  rig.controller->Shake({0.2f, 0.5f, 0.5f}, [&] { ++done; });
  // Two seconds of frames are far more than the shake needs, but its remaining time falls with
  // scaled time, which stands still. The camera is displaced all the same.
  rig.world.Step(120);
  EXPECT_EQ(done, 0);
  EXPECT_GT(glm::length(rig.Transform().Position()), 0.0f);

  TimeManager::Instance().SetTimeScaleImmediate(1.0f);
  // With time running again, 0.2 counted down at half speed takes about 24 frames, so 30 are
  // enough.
  rig.world.Step(30);
  EXPECT_EQ(done, 1);
}

TEST(CameraShakeTest, ANewShakeReplacesTheRunningOneAndItsCallback) {
  Rig rig({Info("Start", {0, 0, 0}, {0, 0, 0}, 0.0f)});
  int first = 0;
  int second = 0;

  rig.controller->Shake([&] { ++first; });
  rig.world.Step(5);
  rig.controller->Shake({0.1f, 0.05f, 1.0f}, [&] { ++second; });
  // Long enough for both shakes to have finished, so a count of 0 for the first means its callback
  // was dropped, not just pending.
  rig.world.Step(60);

  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
}

TEST(CameraShakeTest, AShakeThatCouldNeverEndIsLoggedAndRunsAtTheDefaultDecrease) {
  Rig rig({Info("Start", {0, 0, 0}, {0, 0, 0}, 0.0f)});
  int done = 0;
  testing_support::ScopedLogCapture log;

  rig.controller->Shake({0.2f, 0.1f, 0.0f}, [&] { ++done; });
  // A decrease of 0 would leave the remaining time unchanged forever. At the default half speed
  // 0.2 lasts about 24 frames, so the callback arrives within these 30.
  rig.world.Step(30);

  EXPECT_EQ(log.Warnings(), 1);
  EXPECT_TRUE(log.Contains("DecreaseFactor"));
  EXPECT_EQ(done, 1);
}

TEST(CameraSizeTest, SwitchSizeSetsOrTweensTheFieldOfViewOrTheOrthographicSize) {
  struct Case {
    const char* name;
    bool orthographic;
    float from;
    float to;
  };
  const Case cases[] = {
      {"perspective", false, 60.0f, 40.0f},
      {"orthographic", true, 5.0f, 8.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig rig({Info("Start", {0, 0, 0}, {0, 0, 0}, 0.0f)});
    engine::Camera& camera = *rig.controller->CurrentCamera();
    camera.SetOrthographic(c.orthographic);
    EXPECT_EQ(rig.controller->CameraSize(), c.from);
    int done = 0;

    // The middle key is 0.8, not 0.5, so that the check halfway can tell the curve from a straight
    // line: 60 to 40 reads 44 instead of 50, and 5 to 8 reads 7.4 instead of 6.5.
    TweenInfo tween{1.0f, c.to, engine::AnimationCurve({{0, 0, 0, 0}, {0.5f, 0.8f, 0, 0}, {1, 1, 0, 0}})};
    rig.controller->SwitchSize(tween, [&] { ++done; }, false);
    rig.world.Step(30);
    EXPECT_NEAR(rig.controller->CameraSize(), c.from + 0.8f * (c.to - c.from), 1e-2f);
    EXPECT_EQ(done, 0);
    rig.world.Step(32);
    EXPECT_NEAR(rig.controller->CameraSize(), c.to, 1e-4f);
    EXPECT_EQ(done, 1);

    // With the last argument true the value is set and the callback run before the call returns,
    // so no frame is stepped and no curve is needed.
    rig.controller->SwitchSize({1.0f, c.from, {}}, [&] { ++done; }, true);
    EXPECT_EQ(rig.controller->CameraSize(), c.from);
    EXPECT_EQ(done, 2);
    // Reads the camera directly, to show that the size went to the property its projection uses.
    EXPECT_EQ(c.orthographic ? camera.OrthographicSize() : camera.FieldOfView(), c.from);
  }
}

TEST(CameraSizeTest, ANewSizeTweenReplacesTheRunningOne) {
  Rig rig({Info("Start", {0, 0, 0}, {0, 0, 0}, 0.0f)});
  int first = 0;
  int second = 0;

  rig.controller->SwitchSize({1.0f, 30.0f, engine::AnimationCurve::Linear(0, 0, 1, 1)}, [&] { ++first; }, false);
  rig.world.Step(10);
  rig.controller->SwitchSize({0.5f, 70.0f, engine::AnimationCurve::Linear(0, 0, 1, 1)}, [&] { ++second; }, false);
  // The first tween had 50 frames left and the second takes 30, so both would be over by now if
  // both were running.
  rig.world.Step(90);

  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  EXPECT_NEAR(rig.controller->CameraSize(), 70.0f, 1e-4f);
}

TEST(CameraSizeTest, WithoutACameraSwitchSizeIsLoggedAndStillCallsBack) {
  testing_support::TestWorld world;
  // Built by hand because the rig's template includes a camera. The callback must run even on
  // failure, or a caller waiting for it would never go on.
  auto& controller = world.GetWorld().CreateObject("Bare").AddComponent<CameraController>();
  testing_support::ScopedLogCapture log;
  int done = 0;

  controller.SwitchSize({0.5f, 40.0f, {}}, [&] { ++done; }, false);

  EXPECT_EQ(log.Errors(), 1);
  EXPECT_TRUE(log.Contains("has no camera"));
  EXPECT_EQ(done, 1);
  EXPECT_EQ(controller.CameraSize(), 0.0f);
  EXPECT_EQ(controller.MainCamera(), nullptr);
}

}  // namespace
