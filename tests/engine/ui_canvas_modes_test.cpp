/*
 * Builds small worlds in code and checks where overlay, camera and world-space canvases land, in
 * window pixels, world units and clip space. Helpers create the cameras and canvases, a world step
 * lays the interface out, and the tests then read the draw list or convert points through the
 * cameras. Screen-space cases are plain tests; world-space ones share a fixture with a main camera
 * and a bar of known size. After a canvas or camera changes, another step is needed before the
 * draw list is read again.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/render/camera.h"
#include "ui_test_scene.h"

namespace {

using engine::CanvasRenderMode;
using engine::SceneObject;

// The object stays in the world, so the returned reference is usable only while that world lives.
// Angles are in degrees.
engine::Camera& AddCamera(testing_support::TestWorld& world, const std::string& name, glm::vec3 position, glm::vec3 euler) {
  SceneObject& object = world.GetWorld().CreateObject(name);
  object.GetTransform().SetPosition(position);
  object.GetTransform().SetEulerAngles(euler);
  return object.AddComponent<engine::Camera>();
}

// A root canvas without a scaler, so canvas pixels are window pixels.
engine::Canvas& Canvas(testing_support::TestWorld& world, const std::string& name, CanvasRenderMode mode,
                       engine::Camera* camera = nullptr) {
  SceneObject& object = world.GetWorld().CreateObject(name);
  object.AddComponent<engine::RectTransform>();
  auto& canvas = object.AddComponent<engine::Canvas>();
  canvas.SetRenderMode(mode);
  canvas.SetWorldCamera(camera);
  return canvas;
}

// Starts from an inverted rectangle so the first vertex sets both corners. An empty list returns
// it still inverted, min at 1e9 and max at -1e9, which fails the equality checks instead of
// looking like a zero-size rectangle.
engine::UiRect Bounds(const engine::UiDrawList& list) {
  engine::UiRect b{glm::vec2(1e9f), glm::vec2(-1e9f)};
  for (const engine::UiVertex& v : list.Vertices()) b.min = glm::min(b.min, v.position), b.max = glm::max(b.max, v.position);
  return b;
}

void ExpectNear(glm::vec2 actual, glm::vec2 expected, float tolerance, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
}

TEST(UiCanvasModes, CameraCanvasLaysOutInItsCamerasViewportAndFallsBackToTheWindow) {
  testing_support::TestWorld world;
  engine::Camera& gui = AddCamera(world, "GuiCamera", glm::vec3(0.0f), glm::vec3(0.0f));
  gui.SetRect({0.0f, 0.5f, 1.0f, 0.5f});  // the bottom half
  gui.SetEnabled(false);  // an interface camera the renderer does not draw still frames its canvas
  engine::Canvas& canvas = Canvas(world, "Hud", CanvasRenderMode::ScreenSpaceCamera, &gui);
  ui_test::RectOf(ui_test::MakeImage(canvas.GetSceneObject(), "Back", {0, 0}, {0, 0})).Stretch();
  world.Step();
  // The camera rect's y counts down from the top of the 720x1280 window: 0.5 * 1280 = 640, so the
  // canvas spans y 640 to 1280.
  EXPECT_EQ(Bounds(world.GetUi().DrawList()), (engine::UiRect{{0, 640}, {720, 1280}}));
  EXPECT_EQ(canvas.EffectiveMode(), CanvasRenderMode::ScreenSpaceCamera);

  canvas.SetWorldCamera(nullptr);
  world.Step();
  EXPECT_EQ(canvas.EffectiveMode(), CanvasRenderMode::ScreenSpaceOverlay);
  EXPECT_EQ(Bounds(world.GetUi().DrawList()), (engine::UiRect{{0, 0}, {720, 1280}}));
}

// The marker flow: the target's screen point by the level camera, the goal in the
// world by the interface camera, the marker moved there.
TEST(UiCanvasModes, MarkerFollowsAWorldPointThroughTheInterfaceCamera) {
  struct Case {
    const char* name;
    CanvasRenderMode mode;
    bool orthographic;
  };
  const Case cases[] = {
      {"perspective interface camera", CanvasRenderMode::ScreenSpaceCamera, false},
      {"orthographic interface camera", CanvasRenderMode::ScreenSpaceCamera, true},
      {"overlay", CanvasRenderMode::ScreenSpaceOverlay, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::TestWorld world;
    engine::Camera& level = AddCamera(world, "LevelCamera", {0, 6, -10}, {25, 0, 0});
    level.SetMain(true);
    engine::Camera& gui = AddCamera(world, "GuiCamera", {50, 0, 0}, {0, 0, 0});
    gui.SetOrthographic(c.orthographic);
    gui.SetEnabled(false);
    engine::Canvas& canvas = Canvas(world, "Hud", c.mode, c.mode == CanvasRenderMode::ScreenSpaceCamera ? &gui : nullptr);
    canvas.SetPlaneDistance(10.0f);
    auto& marker = ui_test::RectOf(ui_test::MakeImage(canvas.GetSceneObject(), "Marker", {0, 0}, {40, 40}));
    // With the pivot in the middle, the marker's world position is also its centre, which the
    // WindowCenter check relies on.
    marker.SetPivot(glm::vec2(0.5f));
    world.Step();

    for (const glm::vec3 target : {glm::vec3(2, 0, 3), glm::vec3(-3, 1, 8)}) {
      const glm::vec3 screen = level.WorldToScreenPoint(target);
      // An overlay's world positions are window pixels, so the screen point is used directly with
      // z set to 0. For a camera canvas, the z measured from the level camera is kept as the depth
      // at which the interface camera unprojects; it need not match the plane distance of 10.
      const glm::vec3 goal = c.mode == CanvasRenderMode::ScreenSpaceOverlay ? glm::vec3(glm::vec2(screen), 0.0f)
                                                                           : gui.ScreenToWorldPoint(screen);
      marker.SetWorldPosition(goal);
      // Read back before the next layout: the move shows at once.
      const glm::vec3 placed = marker.WorldPosition();
      ExpectNear(glm::vec2(c.mode == CanvasRenderMode::ScreenSpaceOverlay ? placed : gui.WorldToScreenPoint(placed)),
                 glm::vec2(screen), 0.05f, "read back");
      world.Step();
      ExpectNear(marker.WindowCenter(), glm::vec2(screen), 0.05f, "laid out");
      if (c.mode == CanvasRenderMode::ScreenSpaceCamera) {
        // Layout has to bring the marker onto the plane 10 units from the camera without shifting
        // it on screen.
        EXPECT_NEAR(gui.WorldToScreenPoint(marker.WorldPosition()).z, 10.0f, 1e-3f) << "on the canvas plane";
      }
    }
  }
}

class UiWorldCanvas : public ::testing::Test {
 protected:
  UiWorldCanvas() : camera_(AddCamera(world_, "Main", glm::vec3(0.0f), glm::vec3(0.0f))) { camera_.SetMain(true); }

  // A 200x40 bar, 1 cm per canvas pixel, centred on `position`, with a full-size fill.
  engine::Canvas& Bar(const std::string& name, glm::vec3 position) {
    engine::Canvas& canvas = Canvas(world_, name, CanvasRenderMode::WorldSpace);
    SceneObject& object = canvas.GetSceneObject();
    object.GetTransform().SetPosition(position);
    // At 0.01 units per pixel the 200x40 canvas measures 2 by 0.4 world units.
    object.GetTransform().SetLocalScale(glm::vec3(0.01f));
    object.GetComponent<engine::RectTransform>()->SetSizeDelta({200, 40});
    ui_test::RectOf(ui_test::MakeImage(object, "Fill", {0, 0}, {0, 0}, {1, 0, 0, 1})).Stretch();
    return canvas;
  }
  static SceneObject& Fill(engine::Canvas& bar) { return bar.GetSceneObject().GetTransform().Find("Fill")->GetSceneObject(); }

  // Must stay declared above camera_: members are built in declaration order, and camera_ is
  // created inside this world.
  testing_support::TestWorld world_;
  engine::Camera& camera_;
};

TEST_F(UiWorldCanvas, SitsOnItsPlaneAndIsSeenThroughTheMainCamera) {
  engine::Canvas& bar = Bar("HealthBar", {1, 2, 10});
  world_.Step();
  const engine::UiDrawList& list = world_.GetUi().DrawList();
  ASSERT_EQ(list.Batches().size(), 1u);
  ASSERT_TRUE(list.Batches()[0].world);
  // Plane pixels through the view land where the camera sees the bar's corners.
  const glm::mat4& toClip = list.Batches()[0].world->planeToClip;
  struct Corner {
    glm::vec2 plane;
    glm::vec3 world;
  };
  // Plane pixels start at the top left with y down, while world y goes up. With the centre at (1,
  // 2) and half sizes 1 and 0.2, pixel (0, 0) is world (0, 2.2) and pixel (200, 40) is (2, 1.8).
  for (const Corner& corner : {Corner{{0, 0}, {0, 2.2f, 10}}, Corner{{200, 40}, {2, 1.8f, 10}}}) {
    const glm::vec4 clip = toClip * glm::vec4(corner.plane, 0, 1);
    const glm::vec4 expected = camera_.ViewProjectionMatrix() * glm::vec4(corner.world, 1);
    ExpectNear(glm::vec2(clip) / clip.w, glm::vec2(expected) / expected.w, 1e-4f, "corner");
    ExpectNear(glm::vec2(bar.SurfaceToWorld(corner.plane)), glm::vec2(corner.world), 1e-4f, "plane to world");
  }
  const std::optional<glm::vec2> centre = world_.GetUi().CenterOf(Fill(bar));
  ASSERT_TRUE(centre);
  ExpectNear(*centre, glm::vec2(camera_.WorldToScreenPoint({1, 2, 10})), 0.01f, "centre");
  EXPECT_TRUE(world_.GetUi().IsVisible(Fill(bar)));

  bar.GetSceneObject().GetTransform().SetPosition({0, 2, -5});  // behind the camera
  world_.Step();
  EXPECT_FALSE(world_.GetUi().IsVisible(Fill(bar)));
}

TEST_F(UiWorldCanvas, FacesTheCameraWhenAsked) {
  engine::Canvas& bar = Bar("HealthBar", {0, 0, 10});
  bar.GetSceneObject().GetTransform().SetEulerAngles({0, 90, 0});  // edge on to the camera
  camera_.GetTransform().SetEulerAngles({0, 10, 0});
  for (const bool face : {false, true}) {
    bar.SetFaceCamera(face);
    world_.Step();
    // Column 0 is the plane's x direction in the world; normalising removes the 0.01 scale, so the
    // dot product is the cosine of an angle.
    const glm::vec3 across = glm::normalize(glm::vec3(bar.PlaneToWorld()[0]));
    // Unfaced, the bar is turned 90 degrees and the camera 10, leaving 80 between their right axes
    // and a dot product of about 0.174. When the bar faces the camera the axes line up and it is
    // 1.
    EXPECT_NEAR(glm::dot(across, camera_.GetTransform().Right()), face ? 1.0f : std::cos(glm::radians(80.0f)), 1e-4f) << face;
  }
}

TEST_F(UiWorldCanvas, DrawsBeforeTheScreenAndFarthestFirst) {
  Bar("Near", {0, 0, 5});
  Bar("Far", {0, 0, 20});
  engine::SceneObject& hud = ui_test::MakeCanvas(world_, "Hud", -10);  // a lower order still covers the scene's planes
  ui_test::MakeImage(hud, "Panel", {0, 0}, {100, 100});
  world_.Step();
  const engine::UiDrawList& list = world_.GetUi().DrawList();
  ASSERT_EQ(list.Batches().size(), 3u);
  const auto depthOf = [&](const engine::UiDrawBatch& batch) {
    // (100, 20) is the middle of the 200x40 plane. Under a perspective projection clip w is the
    // distance along the view axis, so it compares directly with the bars' z of 20 and 5.
    const glm::vec4 clip = batch.world->planeToClip * glm::vec4(100, 20, 0, 1);
    return clip.w;
  };
  ASSERT_TRUE(list.Batches()[0].world && list.Batches()[1].world);
  EXPECT_NEAR(depthOf(list.Batches()[0]), 20.0f, 1e-3f);
  EXPECT_NEAR(depthOf(list.Batches()[1]), 5.0f, 1e-3f);
  EXPECT_FALSE(list.Batches()[2].world);
}

TEST_F(UiWorldCanvas, TakesTapsOnlyWithARaycasterOfItsOwn) {
  engine::Canvas& bar = Bar("Sign", {0, 0, 5});
  auto& button = Fill(bar).AddComponent<engine::Button>();
  int clicks = 0, sceneTouches = 0;
  button.OnClick.Add([&] { ++clicks; });
  // Counts each phase separately, so one tap that reaches the scene adds 2.
  world_.GetUi().OnPointerNotOverUi.Add([&](const engine::PointerEvent&) { ++sceneTouches; });
  world_.Step();
  const glm::vec2 at = *world_.GetUi().CenterOf(Fill(bar));
  const auto tap = [&] {
    world_.GetInput().QueuePointer(engine::PointerPhase::Down, at);
    world_.Step();
    world_.GetInput().QueuePointer(engine::PointerPhase::Up, at);
    world_.Step();
  };
  tap();
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(sceneTouches, 2);
  bar.GetSceneObject().AddComponent<engine::GraphicRaycaster>();
  tap();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(sceneTouches, 2);
  // Turned edge on, the sign is missed.
  bar.GetSceneObject().GetTransform().SetEulerAngles({0, 90, 0});
  world_.Step();
  // The tap reuses the point measured before the turn; it now goes to the scene, taking its count
  // from 2 to 4.
  tap();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(sceneTouches, 4);
}

}  // namespace
