/*
 * Checks how layout groups and size fitters turn the preferred, minimum and flexible sizes of
 * children into rectangles. Each test builds a small tree under a canvas, sets up the components,
 * runs UpdateLayout and then reads the results. Expected rectangles are in canvas pixels with y
 * growing downwards, and they include the offsets of the parents. Two tests change a property
 * afterwards and lay out again, to see that the same tree follows the change.
 */
#include <gtest/gtest.h>

#include "ui_test_scene.h"

namespace {

using engine::HorizontalLayoutGroup;
using engine::LayoutElement;
using engine::RectOffset;
using engine::TextAnchor;
using engine::UiRect;
using engine::VerticalLayoutGroup;

// Compares corners rather than sizes, so a shifted rectangle fails as well as a wrongly sized one.
void ExpectRect(const UiRect& actual, glm::vec2 min, glm::vec2 max) {
  EXPECT_NEAR(actual.min.x, min.x, 1e-3f);
  EXPECT_NEAR(actual.min.y, min.y, 1e-3f);
  EXPECT_NEAR(actual.max.x, max.x, 1e-3f);
  EXPECT_NEAR(actual.max.y, max.y, 1e-3f);
}

// The 10 x 10 rectangle is just a starting value: a group replaces it, and it survives when the
// child is left out of the layout. A flexible size of -1 claims no share of spare room.
engine::SceneObject& Child(engine::SceneObject& parent, const std::string& name, glm::vec2 preferred,
                           glm::vec2 flexible = glm::vec2(-1.0f)) {
  engine::SceneObject& child = ui_test::MakeRect(parent, name, {0, 0}, {10, 10});
  auto& element = child.AddComponent<LayoutElement>();
  element.SetPreferredSize(preferred);
  element.SetFlexibleSize(flexible);
  return child;
}

TEST(UiLayoutGroups, RowPlacesChildrenWithPaddingSpacingAndAlignment) {
  struct Case {
    const char* name;
    TextAnchor alignment;
    float firstX;
    float y;
  };
  // Inside the padding: 600 x 200. Children 100 + 150 + 50 wide with 10 spacing = 320, 280 left over;
  // the first child is 40 tall, 160 left over.
  const Case cases[] = {
      {"upper left", TextAnchor::UpperLeft, 20.0f, 10.0f},
      {"middle centre", TextAnchor::MiddleCenter, 20.0f + 140.0f, 10.0f + 80.0f},
      {"lower right", TextAnchor::LowerRight, 20.0f + 280.0f, 10.0f + 160.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::TestWorld world;
    engine::SceneObject& canvas = ui_test::MakeCanvas(world);
    engine::SceneObject& row = ui_test::MakeRect(canvas, "Row", {0, 0}, {640, 220});
    auto& group = row.AddComponent<HorizontalLayoutGroup>();
    group.SetPadding({20, 20, 10, 10});
    group.SetSpacing(10);
    group.SetChildAlignment(c.alignment);
    engine::SceneObject& a = Child(row, "A", {100, 40});
    engine::SceneObject& b = Child(row, "B", {150, 60});
    engine::SceneObject& d = Child(row, "C", {50, 40});
    world.GetUi().UpdateLayout();
    // In the lower right case A starts at x = 20 + 280 = 300 and y = 10 + (200 - 40) = 170.
    ExpectRect(ui_test::RectOf(a).Rect(), {c.firstX, c.y}, {c.firstX + 100, c.y + 40});
    EXPECT_NEAR(ui_test::RectOf(b).Rect().min.x, c.firstX + 110, 1e-3f);
    // 100 + 10 + 150 + 10 = 270, the widths and gaps of the two children before it.
    EXPECT_NEAR(ui_test::RectOf(d).Rect().min.x, c.firstX + 270, 1e-3f);
    // B keeps its preferred 60 and is not stretched to the 200 available inside the padding.
    EXPECT_NEAR(ui_test::RectOf(b).Size().y, 60.0f, 1e-3f);
  }
}

TEST(UiLayoutGroups, FlexibleChildrenShareLeftoverSpaceAndShortSpaceSqueezesTowardsMin) {
  testing_support::TestWorld world;
  engine::SceneObject& canvas = ui_test::MakeCanvas(world);
  engine::SceneObject& row = ui_test::MakeRect(canvas, "Row", {0, 0}, {500, 100});
  row.AddComponent<HorizontalLayoutGroup>();
  engine::SceneObject& fixed = Child(row, "Fixed", {100, 100});
  // Width takes part in sharing with weight 1; the height entry stays unset.
  engine::SceneObject& one = Child(row, "One", {100, 100}, {1, -1});
  engine::SceneObject& three = Child(row, "Three", {100, 100}, {3, -1});
  world.GetUi().UpdateLayout();
  // 200 left over goes 1:3.
  EXPECT_NEAR(ui_test::RectOf(fixed).Size().x, 100.0f, 1e-3f);
  // 500 - 300 = 200 splits into four parts of 50, giving 100 + 50 here and 100 + 3 * 50 for the
  // next child.
  EXPECT_NEAR(ui_test::RectOf(one).Size().x, 150.0f, 1e-3f);
  EXPECT_NEAR(ui_test::RectOf(three).Size().x, 250.0f, 1e-3f);

  // 250 for 300 preferred and 150 min: every child gives up the same share of its range.
  ui_test::RectOf(row).SetSizeDelta({250, 100});
  for (engine::SceneObject* o : {&fixed, &one, &three}) o->GetComponent<LayoutElement>()->SetMinSize({50, -1});
  world.GetUi().UpdateLayout();
  // The row has 250 - 150 = 100 to hand out above the minimums, against a total range of 150. Each
  // child gets 2/3 of its own range of 50, so 50 + 33.3 = 83.3. The flexible weights play no part
  // when space is short.
  for (engine::SceneObject* o : {&fixed, &one, &three}) EXPECT_NEAR(ui_test::RectOf(*o).Size().x, 250.0f / 3.0f, 1e-3f);
}

TEST(UiLayoutGroups, ColumnWithFitterGrowsToItsContent) {
  testing_support::TestWorld world;
  engine::SceneObject& canvas = ui_test::MakeCanvas(world);
  engine::SceneObject& column = ui_test::MakeRect(canvas, "Column", {10, 10}, {300, 0});
  auto& group = column.AddComponent<VerticalLayoutGroup>();
  group.SetPadding({0, 0, 5, 5});
  group.SetSpacing(8);
  // Expanding in width makes the 120-wide items take the column's 300; without it in height they
  // stay 50 tall.
  group.SetChildForceExpand(true, false);
  auto& fitter = column.AddComponent<engine::ContentSizeFitter>();
  // Height alone is fitted, so the width of 300 stays as set and the initial height of 0 is
  // replaced.
  fitter.SetVerticalFit(engine::FitMode::PreferredSize);
  std::vector<engine::SceneObject*> items;
  for (int i = 0; i < 4; ++i) items.push_back(&Child(column, "Item" + std::to_string(i), {120, 50}));
  engine::SceneObject& ignored = Child(column, "Badge", {40, 40});
  ignored.GetComponent<LayoutElement>()->SetIgnoreLayout(true);
  world.GetUi().UpdateLayout();

  // The height is 5 + 200 + 24 + 5 = 234, which puts the bottom at 244. The ignored badge adds
  // neither its height nor a gap.
  ExpectRect(ui_test::RectOf(column).Rect(), {10, 10}, {310, 10 + 5 + 4 * 50 + 3 * 8 + 5});
  // Force-expanded across: every item spans the column's width.
  ExpectRect(ui_test::RectOf(*items[3]).Rect(), {10, 15 + 3 * 58}, {310, 15 + 3 * 58 + 50});
  // Left out of the layout: keeps its own rectangle.
  ExpectRect(ui_test::RectOf(ignored).Rect(), {10, 10}, {20, 20});
}

TEST(UiLayoutGroups, GridFillsRowsAndFitsColumnsToItsWidth) {
  testing_support::TestWorld world;
  engine::SceneObject& canvas = ui_test::MakeCanvas(world);
  engine::SceneObject& grid = ui_test::MakeRect(canvas, "Grid", {0, 0}, {350, 0});
  auto& layout = grid.AddComponent<engine::GridLayoutGroup>();
  layout.SetCellSize({100, 80});
  layout.SetSpacing({10, 20});
  layout.SetPadding({10, 10, 10, 10});
  grid.AddComponent<engine::ContentSizeFitter>().SetVerticalFit(engine::FitMode::PreferredSize);
  std::vector<engine::SceneObject*> cells;
  for (int i = 0; i < 7; ++i) cells.push_back(&ui_test::MakeRect(grid, "Cell" + std::to_string(i), {0, 0}, {1, 1}));
  world.GetUi().UpdateLayout();

  // 350 - 20 padding holds three 100-wide cells with 10 between: rows of 3, 3, 1.
  ExpectRect(ui_test::RectOf(*cells[4]).Rect(), {120, 110}, {220, 190});
  // Cell 6 is alone in the third row: y = 10 + 2 * (80 + 20) = 210.
  ExpectRect(ui_test::RectOf(*cells[6]).Rect(), {10, 210}, {110, 290});
  EXPECT_NEAR(ui_test::RectOf(grid).Size().y, 10 + 3 * 80 + 2 * 20 + 10, 1e-3f);

  // Two columns put 7 cells into rows of 2, 2, 2 and 1, although a third column would fit. Cell 6
  // moves to the fourth row, at y = 10 + 3 * 100 = 310.
  layout.SetConstraint(engine::GridConstraint::FixedColumnCount, 2);
  world.GetUi().UpdateLayout();
  ExpectRect(ui_test::RectOf(*cells[6]).Rect(), {10, 310}, {110, 390});
}

TEST(UiLayoutGroups, FitterSizesALabelToItsText) {
  testing_support::TestWorld world;
  engine::SceneObject& canvas = ui_test::MakeCanvas(world);
  engine::SceneObject& label = ui_test::MakeRect(canvas, "Label", {0, 0}, {10, 10});
  auto& text = label.AddComponent<engine::Text>();
  text.SetText("Play");
  text.SetFontSize(40);
  // With overflow the text does not wrap, so the label's initial width of 10 cannot break it into
  // lines.
  text.SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
  auto& fitter = label.AddComponent<engine::ContentSizeFitter>();
  fitter.SetHorizontalFit(engine::FitMode::PreferredSize);
  fitter.SetVerticalFit(engine::FitMode::PreferredSize);
  world.GetUi().UpdateLayout();
  const glm::vec2 size = ui_test::RectOf(label).Size();
  EXPECT_NEAR(size.x, text.PreferredSize().x, 1e-3f);
  // Matching PreferredSize would not reveal an error shared by both values, so loose bounds for
  // four letters at size 40 are checked too.
  EXPECT_GT(size.x, 60.0f);
  EXPECT_LT(size.x, 140.0f);
  EXPECT_GT(size.y, 40.0f);
}

}  // namespace
