/*
 * Tests vector helpers: comparison on chosen axes, edits that return a changed copy, and edits
 * that write one component of a transform. The first two groups need plain values; the last needs
 * a world, with a child under an offset parent to show that local values are written.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "core/utils/vector_utills.h"
#include "support/test_world.h"

namespace {

TEST(VectorUtillsTest, IsEqualsComparesOnlyTheChosenAxesStrictly) {
  struct Case {
    const char* name;
    glm::vec3 a, b;
    VectorAxis axis;
    float accuracy;
    bool expected;
  };
  // Each chosen axis must differ by strictly less than the accuracy. The value 0.5 is exact in
  // binary, so the boundary case is not blurred by rounding. Comparisons with NaN are false, so
  // NaN does not even equal itself.
  const Case cases[] = {
      {"same", {1, 2, 3}, {1, 2, 3}, VectorAxis::All, 0.01f, true},
      {"inside accuracy", {1, 2, 3}, {1.05f, 2, 3}, VectorAxis::All, 0.1f, true},
      {"difference equal to accuracy fails", {0, 0, 0}, {0, 0.5f, 0}, VectorAxis::All, 0.5f, false},
      {"one component off", {1, 2, 3}, {1, 2, 4}, VectorAxis::X | VectorAxis::Y | VectorAxis::Z, 0.5f, false},
      {"off on an axis not compared", {1, 2, 3}, {1, 2, 9}, VectorAxis::X | VectorAxis::Y, 0.5f, true},
      {"only Z compared", {5, -5, 3}, {0, 0, 3}, VectorAxis::Z, 0.1f, true},
      {"NaN is never equal", {NAN, 0, 0}, {NAN, 0, 0}, VectorAxis::X, 1.0f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(VectorUtills::IsEquals(c.a, c.b, c.axis, c.accuracy), c.expected);
  }
  // Without an axis argument z is compared too, and its difference of 1 exceeds 0.5.
  EXPECT_FALSE(VectorUtills::IsEquals(glm::vec3(0), glm::vec3(0, 0, 1), 0.5f));
}

TEST(VectorUtillsTest, ComponentEdits) {
  const glm::vec3 v(1, 2, 3);
  EXPECT_EQ(VectorUtills::SetX(v, 9), glm::vec3(9, 2, 3));
  EXPECT_EQ(VectorUtills::SetY(v, 9), glm::vec3(1, 9, 3));
  EXPECT_EQ(VectorUtills::SetZ(v, 9), glm::vec3(1, 2, 9));
  EXPECT_EQ(VectorUtills::SetX(glm::vec2(1, 2), 9), glm::vec2(9, 2));
  EXPECT_EQ(VectorUtills::SetY(glm::vec2(1, 2), 9), glm::vec2(1, 9));
  EXPECT_EQ(VectorUtills::ToVector3(glm::vec2(4, 5)), glm::vec3(4, 5, 0));
  // Invert takes the reciprocal of each component, not the negative: 2 gives 0.5 and -4 gives
  // -0.25.
  EXPECT_EQ(VectorUtills::Invert(glm::vec3(2, -4, 0.5f)), glm::vec3(0.5f, -0.25f, 2));
  // CorrectAxis keeps the chosen axes and sets the others to zero.
  EXPECT_EQ(VectorUtills::CorrectAxis(v, VectorAxis::X | VectorAxis::Z), glm::vec3(1, 0, 3));
  EXPECT_EQ(VectorUtills::CorrectAxis(v, VectorAxis::All), v);
}

TEST(VectorUtillsTest, TransformEditsTouchOneLocalComponent) {
  testing_support::TestWorld world;
  engine::SceneObject& parent = world.GetWorld().CreateObject("Parent");
  // The offset separates local from world space: writing -5 as a world height would leave a local
  // y of -15.
  parent.GetTransform().SetLocalPosition({10, 10, 10});
  engine::Transform& t = world.GetWorld().CreateObject("Child", &parent.GetTransform()).GetTransform();
  t.SetLocalPosition({1, 2, 3});
  t.SetLocalEulerAngles({10, 20, 30});

  VectorUtills::SetYPosition(t, -5);
  EXPECT_EQ(t.LocalPosition(), glm::vec3(1, -5, 3));
  VectorUtills::SetXPosition(t, 7);
  VectorUtills::SetZPosition(t, 8);
  EXPECT_EQ(t.LocalPosition(), glm::vec3(7, -5, 8));

  VectorUtills::SetYRotation(t, 45);
  // Setting y must leave the other two angles at 10 and 30; angles are compared with a tolerance,
  // positions exactly.
  const glm::vec3 euler = t.LocalEulerAngles();
  EXPECT_NEAR(euler.x, 10, 1e-3);
  EXPECT_NEAR(euler.y, 45, 1e-3);
  EXPECT_NEAR(euler.z, 30, 1e-3);
  VectorUtills::SetXRotation(t, 5);
  VectorUtills::SetZRotation(t, 0);
  EXPECT_TRUE(VectorUtills::IsEquals(t.LocalEulerAngles(), glm::vec3(5, 45, 0), 1e-3f));
}

}  // namespace
