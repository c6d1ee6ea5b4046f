/*
 * Checks the arithmetic behind the vision cone without a world: the step between rays, the list of
 * ray angles, the direction of an angle and the mesh built from them. Angles come in degrees and
 * run from the negative edge to the positive one, and Build turns such a list and a radius into a
 * fan.
 */
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "characters/vision/vision_fan.h"

namespace {

TEST(VisionFanTest, StepAndRayCountFollowTheFieldOfViewAndPrecision) {
  struct Case {
    const char* name;
    float fov;
    int precision;
    float step;
    size_t rays;
    float first;
  };
  const Case cases[] = {
      {"90 over 60", 90.0f, 60, 1.5f, 61, -45.0f},
      {"120 over 60", 120.0f, 60, 2.0f, 61, -60.0f},
      {"90 over 1 is one step of the half", 90.0f, 1, 45.0f, 3, -45.0f},
      {"half rounds to whole degrees", 91.0f, 2, 45.5f, 3, -46.0f},
      {"a tiny step is raised to 0.01", 1.0f, 1000, 0.01f, 0, -1.0f},
      {"under a degree is one ray straight ahead", 0.5f, 60, 0.01f, 1, 0.0f},
      {"no precision counts as one", 60.0f, 0, 30.0f, 3, -30.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FLOAT_EQ(VisionFan::Step(c.fov, c.precision), c.step);
    const std::vector<float> angles = VisionFan::Angles(c.fov, c.precision);
    ASSERT_FALSE(angles.empty());
    EXPECT_FLOAT_EQ(angles.front(), c.first);
    // Zero rays in the table means the count is not compared here; that case gets its own range
    // below.
    if (c.rays != 0) {
      EXPECT_EQ(angles.size(), c.rays);
    }
    EXPECT_LE(angles.back(), -c.first + 1e-3f);
  }
  // 0.01 degrees over two degrees: about 200 rays, never thousands more.
  const size_t fine = VisionFan::Angles(1.0f, 1000).size();
  // Half of one degree rounds up to 1, so the rays run from -1 to 1 in 200 steps. That is 201
  // rays, or 200 if float rounding puts the last just past the edge.
  EXPECT_GE(fine, 200u);
  EXPECT_LE(fine, 201u);
}

TEST(VisionFanTest, AngleZeroLooksAheadAndNegativeAnglesLieToTheRight) {
  const glm::vec3 ahead = VisionFan::LocalDirection(0.0f, 10.0f);
  EXPECT_NEAR(ahead.x, 0.0f, 1e-4f);
  EXPECT_NEAR(ahead.z, 10.0f, 1e-4f);
  EXPECT_GT(VisionFan::LocalDirection(-30.0f, 1.0f).x, 0.0f);
  EXPECT_LT(VisionFan::LocalDirection(30.0f, 1.0f).x, 0.0f);
  EXPECT_NEAR(glm::length(VisionFan::LocalDirection(17.0f, 4.0f)), 4.0f, 1e-4f);
}

TEST(VisionFanTest, TheMeshIsAFanAroundTheOrigin) {
  const std::vector<float> angles = VisionFan::Angles(90.0f, 4);  // -45, -22.5, 0, 22.5, 45
  const engine::Mesh::Data data = VisionFan::Build(angles, 5.0f);
  ASSERT_EQ(data.positions.size(), 6u);
  EXPECT_EQ(data.positions[0], glm::vec3(0.0f));
  EXPECT_EQ(data.normals, std::vector<glm::vec3>(6, glm::vec3(0, 1, 0)));
  EXPECT_EQ(data.uvs, std::vector<glm::vec2>(6, glm::vec2(0.0f)));
  // The angles sweep from right to left, so each triangle names the later ray first; its cross
  // product then points up, like the normals.
  EXPECT_EQ(data.indices, (std::vector<uint32_t>{0, 2, 1, 0, 3, 2, 0, 4, 3, 0, 5, 4}));
  engine::Mesh mesh("fan", data);
  EXPECT_EQ(mesh.Check(), "");
}

}  // namespace
