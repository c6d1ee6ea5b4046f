/*
 * Pins down the quadratic curve of BezierUtils: single points, sampled lists with their size and
 * last point, and points taken from scene objects. Most tests pass plain vectors and need no
 * world; BezierData refers to objects, so its test makes a TestWorld. Input that cannot be used is
 * expected to be logged as an error and still give a result, which the log captures count.
 */
#include <vector>

#include <gtest/gtest.h>

#include "core/utils/bezier_utils.h"
#include "support/log_capture.h"
#include "support/test_world.h"

namespace {

const glm::vec3 p1(0, 0, 0), p2(5, 10, 0), p3(10, 0, 0);

TEST(BezierUtilsTest, GetPointIsTheQuadraticCurve) {
  EXPECT_EQ(BezierUtils::GetPoint(p1, p2, p3, 0.0f), p1);
  EXPECT_EQ(BezierUtils::GetPoint(p1, p2, p3, 1.0f), p3);
  // The weights at 0.5 are 0.25, 0.5 and 0.25, so the height is half of the control point's 10.
  EXPECT_EQ(BezierUtils::GetPoint(p1, p2, p3, 0.5f), glm::vec3(5, 5, 0));
}

TEST(BezierUtilsTest, GetBezierPointsCounts) {
  struct Case {
    const char* name;
    int amount;
    float percentage;
    size_t count;
    bool lastIsEnd;
  };
  // The size is amount times percentage, rounded down and kept between 0 and the amount: 10 * 0.95
  // gives 9, 10 * 3.0 is held at 10, and 10 * 0.05 gives none.
  const Case cases[] = {
      {"most of the curve fills the array and snaps to the end", 10, 0.95f, 9, true},
      {"the whole curve stops short of the end", 10, 1.0f, 10, false},
      {"past the whole curve: the samples fill the array and snap to the end", 10, 3.0f, 10, true},
      {"under one percent gives zero vectors", 10, 0.005f, 0, false},
      {"half: the samples pass the percentage first", 4, 0.5f, 2, false},
      {"too little for one point", 10, 0.05f, 0, false},
      {"negative percentage", 10, -1.0f, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<glm::vec3> points = BezierUtils::GetBezierPoints(p1, p2, p3, c.amount, c.percentage);
    ASSERT_EQ(points.size(), c.count);
    // back() must not be called on an empty vector.
    if (c.count > 0) {
      EXPECT_EQ(points.back() == p3, c.lastIsEnd);
    }
  }
}

TEST(BezierUtilsTest, SamplesStartAtOnePercent) {
  const std::vector<glm::vec3> points = BezierUtils::GetBezierPoints(p1, p2, p3, 10, 1.0f);
  ASSERT_EQ(points.size(), 10u);
  for (size_t k = 0; k < points.size(); ++k) {
    SCOPED_TRACE(k);
    // The samples are 1 / amount apart and start at 0.01, so the tenth lies at 0.91. With these
    // points x is 10 * t, so the list ends at 9.1 and not at 10.
    const glm::vec3 expected = BezierUtils::GetPoint(p1, p2, p3, 0.01f + 0.1f * static_cast<float>(k));
    EXPECT_NEAR(points[k].x, expected.x, 1e-4);
    EXPECT_NEAR(points[k].y, expected.y, 1e-4);
  }
  // Under one percent the array is left as zero vectors.
  const std::vector<glm::vec3> early = BezierUtils::GetBezierPoints(p1, p2, p3, 1000, 0.005f);
  ASSERT_EQ(early.size(), 5u);
  for (const glm::vec3& p : early) EXPECT_EQ(p, glm::vec3(0.0f));
}

TEST(BezierUtilsTest, DataUsesTheWorldPositionsOfItsPoints) {
  testing_support::TestWorld world;
  engine::World& w = world.GetWorld();
  engine::SceneObject& parent = w.CreateObject("Parent");
  // Start keeps its local zero under this parent, so only its world position has the height of 100
  // expected below.
  parent.GetTransform().SetPosition({0, 100, 0});
  BezierData data;
  data.Point1 = &w.CreateObject("Start", &parent.GetTransform());
  data.Point2 = &w.CreateObject("Control");
  data.Point3 = &w.CreateObject("End");
  data.Point2->GetTransform().SetPosition({0, 100, 0});
  data.Point3->GetTransform().SetPosition({10, 100, 0});
  data.Amount = 10;

  EXPECT_EQ(BezierUtils::GetPoint(data, 0.0f), glm::vec3(0, 100, 0));
  EXPECT_EQ(BezierUtils::GetPoints(data, 0.95f).size(), 9u);

  testing_support::ScopedLogCapture capture;
  // At 1.0 the control point has the weight 0, so the end point still comes out exactly while the
  // missing object is reported by name.
  data.Point2.Reset();
  EXPECT_EQ(BezierUtils::GetPoint(data, 1.0f), glm::vec3(10, 100, 0));
  EXPECT_EQ(capture.Errors(), 1);
  EXPECT_TRUE(capture.Contains("Point2"));
}

TEST(BezierUtilsTest, NonPositiveAmountIsReported) {
  testing_support::ScopedLogCapture capture;
  // Zero and a negative amount are each reported once and give an empty list.
  EXPECT_TRUE(BezierUtils::GetBezierPoints(p1, p2, p3, 0, 1.0f).empty());
  EXPECT_TRUE(BezierUtils::GetBezierPoints(p1, p2, p3, -3, 1.0f).empty());
  EXPECT_EQ(capture.Errors(), 2);
}

}  // namespace
