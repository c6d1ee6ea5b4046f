/*
 * Checks the geometry the interface produces: vertex positions, texture coordinates, colours,
 * triangles and batches. Most tests put an image on the fixture's canvas, set its sprite, type or
 * fill, build the draw list and compare its extent with values worked out by hand. Others cover
 * what should be absent or merged, such as faded groups, masked rows and text that shares a batch
 * with shapes. A draw list has to be built again after each property change, since the checks read
 * the finished list and not the image.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "support/log_capture.h"
#include "ui_test_scene.h"

namespace {

using engine::UiImage;
using engine::ImageType;
using engine::UiDrawList;
using engine::UiVertex;

// Starts inverted, min above max, so the first vertex sets both; with no vertices it stays
// inverted.
struct Bounds {
  glm::vec2 min{1e9f}, max{-1e9f};
};

Bounds PositionsOf(const UiDrawList& list) {
  Bounds b;
  for (const UiVertex& v : list.Vertices()) b.min = glm::min(b.min, v.position), b.max = glm::max(b.max, v.position);
  return b;
}

Bounds UvsOf(const UiDrawList& list) {
  Bounds b;
  for (const UiVertex& v : list.Vertices()) b.min = glm::min(b.min, v.uv), b.max = glm::max(b.max, v.uv);
  return b;
}

class UiDraw : public ::testing::Test {
 protected:
  UiDraw() : canvas_(ui_test::MakeCanvas(world_)) {}
  UiImage& MakeImage(glm::vec2 topLeft, glm::vec2 size) {
    return *ui_test::MakeImage(canvas_, "Image", topLeft, size).GetComponent<UiImage>();
  }
  // Builds the list directly, with no world step, so a property set just before the call shows in
  // the result.
  const UiDrawList& Build() { return world_.GetUi().BuildDrawList(); }

  testing_support::TestWorld world_;
  engine::SceneObject& canvas_;
};

TEST_F(UiDraw, SimpleImageIsOneQuadInWindowPixels) {
  UiImage& image = MakeImage({100, 200}, {300, 50});
  image.SetColor({1.0f, 0.5f, 0.0f, 1.0f});
  const UiDrawList& list = Build();
  ASSERT_EQ(list.Vertices().size(), 4u);
  ASSERT_EQ(list.Indices().size(), 6u);
  const Bounds b = PositionsOf(list);
  EXPECT_EQ(b.min, glm::vec2(100, 200));
  EXPECT_EQ(b.max, glm::vec2(400, 250));
  // 0.5 * 255 = 127.5, which is rounded up to 128.
  EXPECT_EQ(list.Vertices()[0].colour, glm::u8vec4(255, 128, 0, 255));
}

TEST(UiDrawFill, HorizontalFillShowsTheAmountFromItsOrigin) {
  struct Case {
    const char* name;
    engine::FillOrigin origin;
    float minX, maxX;
    float uvMin, uvMax;  // as fractions of the sprite's u range
  };
  // A quarter of 400 pixels is 100: from the left the bar covers x 100 to 200, from the right 400
  // to 500. The u range is cut to the same quarter, so the picture is cropped, not squeezed.
  const Case cases[] = {
      {"from the left", engine::FillOrigin::Left, 100, 200, 0.0f, 0.25f},
      {"from the right", engine::FillOrigin::Right, 400, 500, 0.75f, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::TestWorld world;
    engine::SceneObject& canvas = ui_test::MakeCanvas(world);
    auto& image = *ui_test::MakeImage(canvas, "Bar", {100, 100}, {400, 40}).GetComponent<UiImage>();
    image.SetType(ImageType::Filled);
    image.SetFillMethod(engine::FillMethod::Horizontal);
    image.SetFillOrigin(c.origin);
    image.SetFillAmount(0.25f);
    const UiDrawList& list = world.GetUi().BuildDrawList();
    ASSERT_EQ(list.Vertices().size(), 4u);
    const Bounds b = PositionsOf(list);
    EXPECT_FLOAT_EQ(b.min.x, c.minX);
    EXPECT_FLOAT_EQ(b.max.x, c.maxX);
    EXPECT_FLOAT_EQ(b.min.y, 100.0f);
    EXPECT_FLOAT_EQ(b.max.y, 140.0f);
    const engine::UiRect& uv = image.GetSprite()->Uv();
    const Bounds u = UvsOf(list);
    EXPECT_NEAR(u.min.x, uv.min.x + uv.Width() * c.uvMin, 1e-6f);
    EXPECT_NEAR(u.max.x, uv.min.x + uv.Width() * c.uvMax, 1e-6f);
  }
}

TEST_F(UiDraw, VerticalAndRadialFillsCoverTheirShare) {
  UiImage& bar = MakeImage({0, 0}, {100, 400});
  bar.SetType(ImageType::Filled);
  bar.SetFillMethod(engine::FillMethod::Vertical);
  bar.SetFillOrigin(engine::FillOrigin::Bottom);
  bar.SetFillAmount(0.5f);
  Bounds b = PositionsOf(Build());
  EXPECT_EQ(b.min, glm::vec2(0, 200));
  EXPECT_EQ(b.max, glm::vec2(100, 400));

  bar.SetFillMethod(engine::FillMethod::Radial360);
  bar.SetFillOrigin(engine::FillOrigin::Top);
  ui_test::RectOf(bar.GetSceneObject()).SetSizeDelta({200, 200});
  struct Case {
    float amount;
    float area;  // of the 200 x 200 square
  };
  // These shares are multiples of an eighth, where area in a square is proportional to angle: an
  // eighth is the triangle between centre, top middle and corner, 0.5 * 100 * 100 = 5000. A new
  // case such as 1/16 would not follow amount * 40000, since its wedge is about 2071.
  for (const Case& c : {Case{0.25f, 10000.0f}, Case{0.5f, 20000.0f}, Case{0.125f, 5000.0f}, Case{1.0f, 40000.0f}}) {
    SCOPED_TRACE(c.amount);
    bar.SetFillAmount(c.amount);
    const UiDrawList& list = Build();
    float area = 0.0f;
    for (size_t i = 0; i < list.Indices().size(); i += 3) {
      const glm::vec2 p = list.Vertices()[list.Indices()[i]].position, q = list.Vertices()[list.Indices()[i + 1]].position,
                      r = list.Vertices()[list.Indices()[i + 2]].position;
      // Half the cross product of two edges is a triangle's area. The absolute value makes winding
      // irrelevant, and overlapping triangles would count twice and fail the check.
      area += 0.5f * std::abs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y));
    }
    EXPECT_NEAR(area, c.area, 1.0f);
  }
  // Clockwise from the top: a quarter covers the top right.
  bar.SetFillAmount(0.25f);
  b = PositionsOf(Build());
  for (int axis = 0; axis < 2; ++axis) {
    EXPECT_NEAR(b.min[axis], glm::vec2(100, 0)[axis], 1e-3f);
    EXPECT_NEAR(b.max[axis], glm::vec2(200, 100)[axis], 1e-3f);
  }
}

TEST_F(UiDraw, SlicedImageKeepsItsCornersAndStretchesTheMiddle) {
  UiImage& image = MakeImage({10, 20}, {300, 100});
  image.SetSprite("builtin:rounded");
  image.SetType(ImageType::Sliced);
  image.SetBorderScale(0.5f);  // 44-texel borders become 22 canvas pixels
  const UiDrawList& list = Build();
  ASSERT_EQ(list.Vertices().size(), 9u * 4u);
  std::vector<float> xs, ys;
  for (const UiVertex& v : list.Vertices()) xs.push_back(v.position.x), ys.push_back(v.position.y);
  for (auto* values : {&xs, &ys}) {
    std::sort(values->begin(), values->end());
    // unique removes only neighbouring duplicates, hence the sort first. The 36 values per axis
    // come down to four grid lines: for x these are 10, 10 + 22, 310 - 22 and 310.
    values->erase(std::unique(values->begin(), values->end()), values->end());
  }
  EXPECT_EQ(xs, (std::vector<float>{10, 32, 288, 310}));
  EXPECT_EQ(ys, (std::vector<float>{20, 42, 98, 120}));
  // The corner quads sample the sprite's corners; the middle column samples its middle.
  const engine::Sprite& sprite = *image.GetSprite();
  // One texel spans the sprite's u width divided by its width in texels. The border scale changes
  // the drawn size, not the 44 texels sampled.
  const float borderU = 44.0f * sprite.Uv().Width() / sprite.Size().x;
  const UiVertex& topLeftCorner = list.Vertices()[2];  // bottom right vertex of the first quad
  EXPECT_NEAR(topLeftCorner.uv.x, sprite.Uv().min.x + borderU, 1e-6f);

  // Smaller than its borders: they shrink evenly rather than overlap.
  ui_test::RectOf(image.GetSceneObject()).SetSizeDelta({30, 100});
  // Two 22-pixel borders need 44 but the width is 30, so each shrinks by 30/44 to 15: they meet at
  // 10 + 15 = 25 and the right edge is 40.
  Build();
  xs.clear();
  for (const UiVertex& v : world_.GetUi().DrawList().Vertices()) xs.push_back(v.position.x);
  EXPECT_EQ(*std::max_element(xs.begin(), xs.end()), 40.0f);
  for (float x : xs) EXPECT_TRUE(x == 10.0f || x == 25.0f || x == 40.0f) << x;
}

TEST_F(UiDraw, FadedGroupsAndDisabledCanvasesDrawNothing) {
  engine::SceneObject& panel = ui_test::MakeRect(canvas_, "Panel", {0, 0}, {720, 1280});
  auto& group = panel.AddComponent<engine::CanvasGroup>();
  ui_test::MakeImage(panel, "A", {0, 0}, {100, 100});
  group.SetAlpha(0.5f);
  ASSERT_EQ(Build().Vertices().size(), 4u);
  EXPECT_EQ(Build().Vertices()[0].colour.a, 128);
  group.SetAlpha(0.0f);
  EXPECT_TRUE(Build().Empty());
  // Alpha goes back to 1 so that the disabled canvas is the sole reason for the empty list.
  group.SetAlpha(1.0f);
  canvas_.GetComponent<engine::Canvas>()->SetEnabled(false);
  EXPECT_TRUE(Build().Empty());
}

TEST_F(UiDraw, TextAndBuiltInShapesShareOneBatch) {
  UiImage& back = MakeImage({100, 100}, {300, 100});
  back.SetSprite("builtin:rounded");
  back.SetType(ImageType::Sliced);
  engine::SceneObject& label = ui_test::MakeRect(back.GetSceneObject(), "Label", {0, 0}, {300, 100});
  label.AddComponent<engine::Text>().SetText("Играть 开始 Play");
  MakeImage({100, 300}, {300, 100}).SetSprite("builtin:circle");
  const UiDrawList& list = Build();
  // The sliced image gives 36 vertices and the circle 4, so passing 76 takes at least ten glyph
  // quads; the label has twelve visible characters.
  EXPECT_GT(list.Vertices().size(), 9u * 4u + 4u * 10u);
  EXPECT_EQ(list.Batches().size(), 1u);
}

TEST_F(UiDraw, MasksClipTheirSubtree) {
  engine::SceneObject& view = ui_test::MakeImage(canvas_, "View", {100, 100}, {200, 200});
  view.AddComponent<engine::Mask>().SetShowMaskGraphic(false);
  // Child positions are relative to the view, so the row spans x 100 to 600 and reaches 300 pixels
  // past the mask.
  ui_test::MakeImage(view, "Row", {0, 0}, {500, 50});
  ui_test::MakeImage(canvas_, "Outside", {0, 600}, {50, 50});
  const UiDrawList& list = Build();
  ASSERT_EQ(list.Batches().size(), 2u);  // the row, clipped; then the outside image
  EXPECT_TRUE(list.Batches()[0].clip.enabled);
  EXPECT_EQ(list.Batches()[0].clip.rect, (engine::UiRect{{100, 100}, {300, 300}}));
  EXPECT_FALSE(list.Batches()[1].clip.enabled);
  // Clipping travels with the batch and leaves the geometry whole: four vertices for the row, four
  // for the outside image.
  EXPECT_EQ(list.Vertices().size(), 8u);  // the mask's own graphic is hidden
  EXPECT_EQ(world_.GetUi().Raycast({400, 120}), nullptr);  // the row, outside the mask
  EXPECT_EQ(world_.GetUi().Raycast({200, 120})->Name(), "Row");
}

TEST_F(UiDraw, MissingSpriteDrawsWhiteWithOneError) {
  testing_support::ScopedLogCapture log;
  UiImage& image = MakeImage({0, 0}, {64, 64});
  image.SetSprite("Sprites/NoSuchIcon");
  Build();
  Build();
  EXPECT_EQ(log.Errors(), 1);
  EXPECT_TRUE(log.Contains("Sprites/NoSuchIcon"));
  EXPECT_EQ(image.GetSprite(), engine::Sprite::White());
  EXPECT_EQ(world_.GetUi().DrawList().Vertices().size(), 4u);
}

}  // namespace
