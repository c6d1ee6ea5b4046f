/*
 * Builds the engine's primitive meshes and checks their geometry, the messages of their validation
 * and the way their bounds behave. Meshes come from the Create functions, are read through GetData
 * and are altered through Modify, after which Version, Check and GetBounds have to reflect the
 * edit. Volume and winding are worked out here from the raw triangles, so a primitive with flipped
 * faces fails even if its own Check accepts it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/render.h"

namespace {

using engine::Mesh;

// Signed volume by the divergence theorem: positive when every face winds outwards.
float SignedVolume(const Mesh& mesh) {
  const Mesh::Data& d = mesh.GetData();
  float volume = 0.0f;
  // Each triangle forms a tetrahedron with the origin, and the signed parts outside the shape
  // cancel, so a closed mesh gives its enclosed volume. The i + 2 bound leaves out an incomplete
  // last triple, and a mesh without indices gives 0.
  for (size_t i = 0; i + 2 < d.indices.size(); i += 3) {
    const glm::vec3 a = d.positions[d.indices[i]], b = d.positions[d.indices[i + 1]], c = d.positions[d.indices[i + 2]];
    // Left-handed winding: (c - a) x (b - a) is the outward normal.
    volume += glm::dot(a, glm::cross(c, b)) / 6.0f;
  }
  return volume;
}

TEST(RenderMesh, ClosedPrimitivesAreValidWindOutwardsAndHoldTheirVolume) {
  constexpr float kPi = 3.14159265f;
  struct Case {
    const char* name;
    std::shared_ptr<Mesh> mesh;
    float volume;     // of the ideal shape
    float tolerance;  // fraction lost to the facets
    glm::vec3 half;   // bounds half size
  };
  // The capsule's height of 2 includes both caps: a cylinder of height 2 - 2 * 0.5 = 1 plus one
  // whole sphere of radius 0.5, about 1.309. Flat facets cut inside the curved shapes, so those
  // get a wider tolerance than the box.
  const Case cases[] = {
      {"box", engine::CreateBoxMesh({1, 2, 3}), 6.0f, 1e-4f, {0.5f, 1.0f, 1.5f}},
      {"sphere", engine::CreateSphereMesh(1.0f, 24, 16), 4.0f / 3.0f * kPi, 0.05f, {1, 1, 1}},
      {"capsule", engine::CreateCapsuleMesh(0.5f, 2.0f, 24), kPi * 0.25f * 1.0f + 4.0f / 3.0f * kPi * 0.125f, 0.05f, {0.5f, 1.0f, 0.5f}},
      {"cylinder", engine::CreateCylinderMesh(0.5f, 2.0f, 32), kPi * 0.25f * 2.0f, 0.02f, {0.5f, 1.0f, 0.5f}},
      {"cone", engine::CreateConeMesh(0.5f, 3.0f, 32), kPi * 0.25f * 3.0f / 3.0f, 0.02f, {0.5f, 1.5f, 0.5f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.mesh->Check(), "");
    EXPECT_NEAR(SignedVolume(*c.mesh), c.volume, c.volume * c.tolerance);
    EXPECT_LT(glm::length(c.mesh->GetBounds().Center()), 1e-4f);
    const glm::vec3 half = c.mesh->GetBounds().Extents();
    for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(half[axis], c.half[axis], 1e-3f) << "axis " << axis;
    // Faceted: every face's normal points away from the centre.
    const Mesh::Data& d = c.mesh->GetData();
    // The first corner's normal stands for the whole triangle because faceted corners share it.
    // The centroid can serve as the outward direction only because these shapes are convex and
    // centred on the origin, which the bounds check above covers.
    for (size_t i = 0; i < d.indices.size(); i += 3) {
      const glm::vec3 centroid = (d.positions[d.indices[i]] + d.positions[d.indices[i + 1]] + d.positions[d.indices[i + 2]]) / 3.0f;
      ASSERT_GT(glm::dot(d.normals[d.indices[i]], centroid), 0.0f) << "triangle " << i / 3;
    }
  }
}

TEST(RenderMesh, FlatPrimitivesFaceTheirSide) {
  // Three divisions a side make 3 * 3 cells of two triangles, the 18 expected below. The 4 by 2
  // size is centred, so it reaches 2 along X and 1 along Z.
  const auto plane = engine::CreatePlaneMesh({4, 2}, 3);
  const auto quad = engine::CreateQuadMesh({2, 1});
  EXPECT_EQ(plane->Check(), "");
  EXPECT_EQ(quad->Check(), "");
  EXPECT_EQ(plane->TriangleCount(), 18u);
  for (const glm::vec3& n : plane->GetData().normals) EXPECT_EQ(n, glm::vec3(0, 1, 0));
  for (const glm::vec3& n : quad->GetData().normals) EXPECT_EQ(n, glm::vec3(0, 0, -1));
  EXPECT_EQ(plane->GetBounds().max, glm::vec3(2, 0, 1));
}

TEST(RenderMesh, CheckNamesTheFirstProblem) {
  struct Case {
    const char* name;
    std::function<void(Mesh::Data&)> spoil;
    const char* problem;  // fragment
  };
  const Case cases[] = {
      {"normals short", [](Mesh::Data& d) { d.normals.pop_back(); }, "normals:"},
      {"uvs long", [](Mesh::Data& d) { d.uvs.push_back({}); }, "uvs:"},
      {"index past the end", [](Mesh::Data& d) { d.indices[4] = 99; }, "index 4 is 99"},
      {"index count", [](Mesh::Data& d) { d.indices.pop_back(); }, "not a multiple of three"},
      {"nan position", [](Mesh::Data& d) { d.positions[2].y = std::nanf(""); }, "position 2 is not finite"},
      {"normal length", [](Mesh::Data& d) { d.normals[1] *= 2.0f; }, "normal 1 is not unit"},
      {"weights without indices", [](Mesh::Data& d) { d.boneWeights.assign(d.positions.size(), glm::vec4(1, 0, 0, 0)); }, "bone indices and weights"},
      {"bone past the bind poses",
       [](Mesh::Data& d) {
         d.boneIndices.assign(d.positions.size(), glm::u8vec4(0));
         d.boneWeights.assign(d.positions.size(), glm::vec4(1, 0, 0, 0));
         d.bindPoses.assign(1, glm::mat4(1.0f));
         // With one bind pose the only valid bone index is 0, so 1 is the smallest index that is
         // out of range.
         d.boneIndices[3].x = 1;
       },
       "vertex 3 uses bone 1 of 1"},
      {"weights not summing to one",
       [](Mesh::Data& d) {
         d.boneIndices.assign(d.positions.size(), glm::u8vec4(0));
         d.boneWeights.assign(d.positions.size(), glm::vec4(0.5f, 0, 0, 0));
         d.bindPoses.assign(1, glm::mat4(1.0f));
       },
       "bone weights sum to 0.5"},
      {"too many bones", [](Mesh::Data& d) { d.bindPoses.assign(Mesh::kMaxBones + 1, glm::mat4(1.0f)); }, "more than 48"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case starts from a new box, so the problem reported can only come from its own edit.
    auto mesh = engine::CreateBoxMesh();
    const uint64_t version = mesh->Version();
    mesh->Modify(c.spoil);
    EXPECT_GT(mesh->Version(), version);
    EXPECT_NE(mesh->Check().find(c.problem), std::string::npos) << mesh->Check();
  }
}

TEST(RenderMesh, BoundsFollowEditsAndTransforms) {
  auto mesh = engine::CreateBoxMesh({2, 2, 2});
  mesh->Modify([](Mesh::Data& d) { d.positions[0] = {0, 5, 0}; });
  EXPECT_EQ(mesh->GetBounds().max.y, 5.0f);

  const engine::Bounds box{{-1, -1, -1}, {1, 1, 1}};
  // Each call multiplies on the right, so points are scaled first, then turned, then moved.
  glm::mat4 m = glm::translate(glm::mat4(1.0f), glm::vec3(10, 0, 0));
  m = glm::rotate(m, glm::radians(45.0f), glm::vec3(0, 1, 0));
  m = glm::scale(m, glm::vec3(2, 1, 1));
  const engine::Bounds moved = box.Transformed(m);
  // Half sizes 2 and 1 turned 45 degrees reach (2 + 1) / sqrt(2) along X and Z.
  EXPECT_NEAR(moved.Extents().x, 3.0f / std::sqrt(2.0f), 1e-4f);
  EXPECT_NEAR(moved.Extents().z, 3.0f / std::sqrt(2.0f), 1e-4f);
  EXPECT_NEAR(moved.Extents().y, 1.0f, 1e-5f);
  EXPECT_NEAR(moved.Center().x, 10.0f, 1e-5f);
  // Empty bounds have to stay empty instead of turning into a box around the translation.
  EXPECT_TRUE(engine::Bounds{}.Transformed(m).Empty());
}

}  // namespace
