/*
 * Verifies the arithmetic that places interface rectangles: anchors, pivot and offsets inside a
 * parent, canvas scaling for different window sizes, and scale and rotation about the pivot. Two
 * tables test calculations directly, without a scene. The other tests build a canvas, change
 * properties, run UpdateLayout and read the result, either in canvas pixels through Rect or in
 * window pixels through WindowBounds and ToWindowPoint. The last test counts notifications of size
 * changes.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ui_test_scene.h"

namespace {

using engine::RectTransform;
using engine::UiRect;

void ExpectRect(const UiRect& actual, glm::vec2 min, glm::vec2 max) {
  EXPECT_NEAR(actual.min.x, min.x, 1e-3f);
  EXPECT_NEAR(actual.min.y, min.y, 1e-3f);
  EXPECT_NEAR(actual.max.x, max.x, 1e-3f);
  EXPECT_NEAR(actual.max.y, max.y, 1e-3f);
}

TEST(UiRectTransform, ComputesRectFromAnchorsPivotAndOffsets) {
  const UiRect parent{{100.0f, 200.0f}, {500.0f, 1000.0f}};  // 400 x 800
  struct Case {
    const char* name;
    glm::vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
    glm::vec2 min, max;
  };
  // The size is the anchor span plus sizeDelta, and the pivot point sits at its fraction of the
  // span, moved by the position. For "stretch with inset" the size is (400 - 40, 800 - 60) = (360,
  // 740) around the centre (300, 600), giving (120, 230) to (480, 970). For "bottom right pivot"
  // the right edge is 500 - 10 = 490 and the left is 490 - 100 = 390.
  const Case cases[] = {
      {"centred fixed size", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {250, 575}, {350, 625}},
      {"top left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {110, 220}, {210, 270}},
      {"bottom right pivot", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {390, 930}, {490, 980}},
      {"stretch with inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -60}, {120, 230}, {480, 970}},
      {"stretch width, top strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {0, 80}, {100, 210}, {500, 290}},
      {"pivot moves the position's meaning", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {0, 0}, {100, 50}, {300, 550}, {400, 600}},
      {"anchored position shifts a stretched rect", {0, 0}, {1, 1}, {0.5f, 0.5f}, {15, -5}, {0, 0}, {115, 195}, {515, 995}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectRect(RectTransform::Compute(parent, c.anchorMin, c.anchorMax, c.pivot, c.position, c.sizeDelta), c.min, c.max);
  }
}

TEST(UiRectTransform, OffsetsRoundTripThroughPositionAndSize) {
  testing_support::TestWorld world;
  engine::SceneObject& canvas = ui_test::MakeCanvas(world);
  auto& rect = world.GetWorld().CreateObject("Panel", &canvas.GetTransform()).AddComponent<RectTransform>();
  rect.SetAnchors({0, 0}, {1, 1});
  // An off-centre pivot makes the conversion between offsets and position plus size depend on the
  // pivot, which a centred one could hide.
  rect.SetPivot({0.25f, 0.75f});
  rect.SetOffsetMin({20, 30});
  rect.SetOffsetMax({-40, -50});
  // Setting the max offset afterwards must leave the min offset where it was.
  EXPECT_EQ(rect.OffsetMin(), glm::vec2(20, 30));
  EXPECT_EQ(rect.OffsetMax(), glm::vec2(-40, -50));
  world.GetUi().UpdateLayout();
  // On the 720 x 1280 canvas the far corner is (720 - 40, 1280 - 50) = (680, 1230).
  ExpectRect(rect.Rect(), {20, 30}, {680, 1230});
}

TEST(UiCanvasScaler, MatchesWidthOrHeightOfTheReference) {
  struct Case {
    const char* name;
    glm::vec2 window;
    float match;
    float scale;
  };
  // The blend works on logarithms of the two ratios. At 1440 x 640 they are 2 and 0.5, which
  // cancel at match 0.5 to give 1; a plain average would give 1.25.
  const Case cases[] = {
      {"reference size", {720, 1280}, 0.5f, 1.0f},
      {"twice the size", {1440, 2560}, 0.5f, 2.0f},
      {"taller phone, match width", {720, 1560}, 0.0f, 1.0f},
      {"taller phone, match height", {720, 1560}, 1.0f, 1560.0f / 1280.0f},
      {"wider and shorter by two, blended", {1440, 640}, 0.5f, 1.0f},
      {"desktop landscape, match height", {1920, 1080}, 1.0f, 1080.0f / 1280.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::CanvasScaler scaler;
    scaler.SetMatchWidthOrHeight(c.match);
    EXPECT_NEAR(scaler.ScaleFor(c.window), c.scale, 1e-4f);
  }
}

TEST(UiCanvasScaler, StretchedRectFillsOtherWindowSizes) {
  testing_support::TestWorld world;
  engine::SceneObject& canvas = ui_test::MakeCanvas(world);
  // 0 matches width alone, so the window's height does not affect the scale.
  canvas.GetComponent<engine::CanvasScaler>()->SetMatchWidthOrHeight(0.0f);
  engine::SceneObject& bar = ui_test::MakeRect(canvas, "TopBar", {0, 0}, {0, 100});
  // With anchors spread from left to right, the size delta of 0 means the full width of the
  // parent.
  ui_test::RectOf(bar).SetAnchors({0, 0}, {1, 0});
  world.GetInput().SetWindowSize({1080, 2340});
  world.GetUi().UpdateLayout();

  const float scale = 1080.0f / 720.0f;
  // 1080 / 720 = 1.5, so the canvas is 2340 / 1.5 = 1560 tall and the 100-pixel bar covers 150
  // window pixels.
  EXPECT_NEAR(canvas.GetComponent<engine::Canvas>()->ScaleFactor(), scale, 1e-4f);
  // The canvas is 720 wide and as tall as the window allows; the bar spans it.
  ExpectRect(ui_test::RectOf(canvas).Rect(), {0, 0}, {720, 2340 / scale});
  const UiRect window = ui_test::RectOf(bar).WindowBounds();
  ExpectRect(window, {0, 0}, {1080, 150});
}

TEST(UiRectTransform, ScaleAndRotationActAboutThePivot) {
  testing_support::TestWorld world;
  engine::SceneObject& canvas = ui_test::MakeCanvas(world);
  engine::SceneObject& box = ui_test::MakeRect(canvas, "Box", {100, 100}, {200, 100});
  ui_test::RectOf(box).SetPivot({0.5f, 0.5f});
  ui_test::RectOf(box).SetAnchoredPosition({200, 150});  // centre at (200, 150)
  box.GetTransform().SetLocalScale({2, 2, 1});
  world.GetUi().UpdateLayout();
  // Unscaled, the box is (100, 100) to (300, 200). Doubling the half size of (100, 50) about (200,
  // 150) gives (0, 50) to (400, 250).
  ExpectRect(ui_test::RectOf(box).WindowBounds(), {0, 50}, {400, 250});

  box.GetTransform().SetLocalScale({1, 1, 1});
  box.GetTransform().SetLocalEulerAngles({0, 0, 90});
  world.GetUi().UpdateLayout();
  // A quarter turn swaps the half sizes to (50, 100) around the same centre.
  ExpectRect(ui_test::RectOf(box).WindowBounds(), {150, 50}, {250, 250});
  // Counter-clockwise on screen: the rect's right edge now faces up.
  const glm::vec2 rightMiddle = ui_test::RectOf(box).ToWindowPoint({300, 150});
  // The point 100 to the right of the pivot ends up 100 above it, at y = 150 - 100 = 50, as y
  // grows downwards.
  EXPECT_NEAR(rightMiddle.x, 200.0f, 1e-3f);
  EXPECT_NEAR(rightMiddle.y, 50.0f, 1e-3f);
}

TEST(UiRectTransform, ReportsSizeChangesAfterTheFirstLayout) {
  testing_support::TestWorld world;
  engine::SceneObject& canvas = ui_test::MakeCanvas(world);
  engine::SceneObject& box = ui_test::MakeRect(canvas, "Box", {0, 0}, {100, 100});
  int changes = 0;
  ui_test::RectOf(box).OnDimensionsChanged.Add([&] { ++changes; });
  world.GetUi().UpdateLayout();
  world.GetUi().UpdateLayout();
  // Neither the first layout nor a repeat with the same size counts as a change.
  EXPECT_EQ(changes, 0);
  ui_test::RectOf(box).SetSizeDelta({120, 100});
  world.GetUi().UpdateLayout();
  EXPECT_EQ(changes, 1);
}

}  // namespace
