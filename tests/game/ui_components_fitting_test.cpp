/*
 * Checks the components that size or inset a rectangle: one that copies another rectangle's layout
 * size, one that keeps a sprite's aspect, and one that pulls anchors inside the device's safe
 * area. The tests place rectangles on a WidgetWorld canvas, write the components' fields with
 * SetField, step the world so layout can run, then read sizes or anchors back from the
 * RectTransform. The table-driven loops destroy their object and step once more before the next
 * row. Safe area results depend on the fake device's insets, which have to be set before the area
 * is applied.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/platform/fake_platform.h"
#include "support/set_field.h"
#include "ui/components/custom_content_size_fitter.h"
#include "ui/components/image_scaler.h"
#include "ui/components/safe_area_controller.h"
#include "ui/components/safe_area_manager.h"
#include "ui_components_scene.h"

namespace {

using testing_support::SetField;
using widgets_testing::WidgetWorld;
using FitMode = CustomContentSizeFitter::FitMode;

// GoogleTest builds a new fixture for each test, so no canvas, device setting or object carries
// over from one test to the next.
class FittingTest : public ::testing::Test {
 protected:
  WidgetWorld ui;
};

TEST_F(FittingTest, ASizeFitterFollowsItsSourcesLayoutSizePlusPaddingPerAxis) {
  // The source's own 50 by 50 size matches none of the expected values, so a fitter that read the
  // rectangle instead of its LayoutElement would fail.
  engine::SceneObject& source = ui.MakeRect("Source", {0.0f, 0.0f}, {50.0f, 50.0f});
  auto& wanted = source.AddComponent<engine::LayoutElement>();
  wanted.SetMinSize({80.0f, 30.0f});
  wanted.SetPreferredSize({240.0f, 90.0f});

  struct Case {
    FitMode horizontal, vertical;
    glm::vec2 size;
  };
  // A constrained axis takes the source's layout size plus that axis's padding, for example 240 +
  // 20 = 260 wide for a preferred width. An unconstrained axis keeps the authored 100 and gets no
  // padding, although both paddings are set in every row.
  const Case cases[] = {
      {FitMode::Unconstrained, FitMode::Unconstrained, {100.0f, 100.0f}},
      {FitMode::PreferredSize, FitMode::Unconstrained, {240.0f + 20.0f, 100.0f}},
      {FitMode::Unconstrained, FitMode::MinSize, {100.0f, 30.0f + 6.0f}},
      {FitMode::MinSize, FitMode::PreferredSize, {80.0f + 20.0f, 90.0f + 6.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(int(c.horizontal)) + "/" + std::to_string(int(c.vertical)));
    engine::SceneObject& fitted = ui.MakeRect("Fitted", {300.0f, 300.0f}, {100.0f, 100.0f});
    auto& fitter = fitted.AddComponent<CustomContentSizeFitter>();
    SetField(fitter, "_sourceRect", engine::Ref<engine::RectTransform>(source.GetComponent<engine::RectTransform>()));
    SetField(fitter, "_horizontalPadding", 20.0f);
    SetField(fitter, "_verticalPadding", 6.0f);
    fitter.SetHorizontalFit(c.horizontal);
    fitter.SetVerticalFit(c.vertical);
    ui.world.Step(2);
    EXPECT_EQ(fitted.GetComponent<engine::RectTransform>()->Size(), c.size);
    ui.world.GetWorld().Destroy(fitted);
    ui.world.Step();
  }

  // It follows its source on the next layout.
  engine::SceneObject& fitted = ui.MakeRect("Fitted", {300.0f, 300.0f}, {100.0f, 100.0f});
  // No padding is set on this fitter, so the expected width is the bare preferred width.
  auto& fitter = fitted.AddComponent<CustomContentSizeFitter>();
  SetField(fitter, "_sourceRect", engine::Ref<engine::RectTransform>(source.GetComponent<engine::RectTransform>()));
  fitter.SetHorizontalFit(FitMode::PreferredSize);
  ui.world.Step(2);
  // The change comes after the fitter has already been through a layout, so a size taken once at
  // the start would stay at 240 and fail.
  wanted.SetPreferredSize({400.0f, 90.0f});
  ui.world.Step(2);
  EXPECT_FLOAT_EQ(fitted.GetComponent<engine::RectTransform>()->Size().x, 400.0f);
}

TEST_F(FittingTest, AnImageScalerKeepsTheSpritesAspectOnTheOtherSide) {
  // The built-in rounded sprite: its texel size gives the ratio.
  struct Case {
    ImageScaler::ScaleType type;
    glm::vec2 authored;
  };
  // The 300 is the side that leads and must survive. The 10 is the side the scaler has to replace
  // with one derived from the sprite.
  const Case cases[] = {{ImageScaler::ScaleType::Width, {300.0f, 10.0f}}, {ImageScaler::ScaleType::Height, {10.0f, 300.0f}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.type));
    engine::SceneObject& object = ui.MakeRect("Scaled", {0.0f, 0.0f}, c.authored);
    // The object stays inactive until the sprite and scale type are set, so the scaler wakes with
    // both in place.
    object.SetActive(false);
    auto& image = object.AddComponent<engine::UiImage>();
    image.SetSprite("builtin:rounded");
    auto& scaler = object.AddComponent<ImageScaler>();
    SetField(scaler, "scaleType", c.type);
    object.SetActive(true);
    ui.world.Step(3);

    const glm::vec2 sprite = image.GetSprite()->Size();
    const glm::vec2 size = object.GetComponent<engine::RectTransform>()->Size();
    // The sprite's width is a divisor in the Width row, so a zero has to end the test here.
    ASSERT_GT(sprite.x, 0.0f);
    if (c.type == ImageScaler::ScaleType::Width) {
      EXPECT_FLOAT_EQ(size.x, 300.0f);
      EXPECT_NEAR(size.y, 300.0f * sprite.y / sprite.x, 1e-3f);
    } else {
      EXPECT_FLOAT_EQ(size.y, 300.0f);
      EXPECT_NEAR(size.x, 300.0f * sprite.x / sprite.y, 1e-3f);
    }
    // A later change of the free side is followed.
    auto* rect = object.GetComponent<engine::RectTransform>();
    // Index 0 is x and 1 is y, so 1 - freeAxis is the derived side. In the Width row, growing the
    // width from 300 to 600 must double the height.
    const int freeAxis = c.type == ImageScaler::ScaleType::Width ? 0 : 1;
    // Starting from the current size delta leaves the derived side as the scaler set it, so only
    // the free side changes.
    glm::vec2 grown = rect->SizeDelta();
    grown[freeAxis] = 600.0f;
    rect->SetSizeDelta(grown);
    ui.world.Step(3);
    EXPECT_NEAR(rect->Size()[1 - freeAxis], 600.0f * sprite[1 - freeAxis] / sprite[freeAxis], 1e-3f);
    ui.world.GetWorld().Destroy(object);
    ui.world.Step();
  }
}

TEST_F(FittingTest, ASafeAreaControllerKeepsAFullScreenRectangleClearOfTheNotch) {
  // A phone with a notch at the top and a home bar at the bottom, both of which
  // count as the larger inset so the layout stays centred.
  engine::FakeDeviceFacts& device = ui.world.GetPlatform().device;
  device.screenSize = {720, 1280};
  // The insets run left, top, right, bottom, as the safe area checked at the end of the test
  // shows.
  device.safeArea = engine::ScreenInsets{0, 88, 0, 34};

  struct Case {
    SafeAreaType type;
    glm::vec2 min, max;  // anchors
  };
  // Anchors are fractions of the screen with y growing downwards: 88 / 1280 = 0.06875 from the
  // top, and 1 - 0.06875 = 0.93125 at the bottom. Using the home bar's own 34 would give about
  // 0.973 there.
  const float top = 88.0f / 1280.0f;
  // None expects the same anchors as Default and Vertical. Horizontal leaves the full stretch
  // alone because both side insets are zero here.
  const Case cases[] = {
      {SafeAreaType::Default, {0.0f, top}, {1.0f, 1.0f - top}},
      {SafeAreaType::None, {0.0f, top}, {1.0f, 1.0f - top}},
      {SafeAreaType::Vertical, {0.0f, top}, {1.0f, 1.0f - top}},
      {SafeAreaType::Horizontal, {0.0f, 0.0f}, {1.0f, 1.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.type));
    engine::SceneObject& object = ui.MakeRect("SafeArea", {0.0f, 0.0f}, {0.0f, 0.0f});
    object.SetActive(false);
    auto* rect = object.GetComponent<engine::RectTransform>();
    rect->Stretch();
    SetField(object.AddComponent<SafeAreaController>(), "safeAreaType", c.type);
    object.SetActive(true);
    ui.world.Step(2);
    EXPECT_NEAR(rect->AnchorMin().x, c.min.x, 1e-6f);
    EXPECT_NEAR(rect->AnchorMin().y, c.min.y, 1e-6f);
    EXPECT_NEAR(rect->AnchorMax().x, c.max.x, 1e-6f);
    EXPECT_NEAR(rect->AnchorMax().y, c.max.y, 1e-6f);
    ui.world.GetWorld().Destroy(object);
    ui.world.Step();
  }
  // The manager reports the real area, with 34 taken off the bottom. Only the anchors use the
  // larger inset on both ends.
  EXPECT_EQ(SafeAreaManager::Instance().SafeArea().min, glm::vec2(0.0f, 88.0f));
  EXPECT_EQ(SafeAreaManager::Instance().SafeArea().max, glm::vec2(720.0f, 1280.0f - 34.0f));
}

// Calls the manager directly, without a controller, to show that anchors are only moved when they
// lie outside the area.
TEST_F(FittingTest, AnchorsAlreadyInsideTheSafeAreaStayAsAuthored) {
  engine::FakeDeviceFacts& device = ui.world.GetPlatform().device;
  // Only the insets are set, so the 720 in the expectations is the screen width the test world
  // already has.
  device.safeArea = engine::ScreenInsets{40, 88, 10, 0};
  engine::SceneObject& object = ui.MakeRect("Centre", {0.0f, 0.0f}, {100.0f, 100.0f});
  auto* rect = object.GetComponent<engine::RectTransform>();
  rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  SafeAreaManager::Instance().HandleArea(*rect, SafeAreaType::Default);
  EXPECT_EQ(rect->AnchorMin(), glm::vec2(0.5f));
  EXPECT_EQ(rect->AnchorMax(), glm::vec2(0.5f));

  // The horizontal type moves x to 40 / 720, about 0.056, and to about 0.944, although the right
  // inset is only 10. The y anchors stay put even though the top edge lies under the 88 inset.
  rect->SetAnchors({0.0f, 0.0f}, {1.0f, 0.1f});
  SafeAreaManager::Instance().HandleArea(*rect, SafeAreaType::Horizontal);
  EXPECT_NEAR(rect->AnchorMin().x, 40.0f / 720.0f, 1e-6f) << "the larger side inset, on both sides";
  EXPECT_NEAR(rect->AnchorMax().x, 1.0f - 40.0f / 720.0f, 1e-6f);
  EXPECT_FLOAT_EQ(rect->AnchorMin().y, 0.0f);
  EXPECT_FLOAT_EQ(rect->AnchorMax().y, 0.1f);
}

}  // namespace
