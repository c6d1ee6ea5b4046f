#pragma once
// Closed meshes made in code for the slicer's tests and benchmarks: spheres
// and tori with UV seams, voxel shapes (cubes, a C, a ring) with a vertex copy
// per face, and a figure of overlapping boxes skinned to one bone each.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/slicing/slice_mesh.h"

namespace slicing_test {

inline void AddQuad(engine::SliceMesh& m, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
  m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
  m.materials.insert(m.materials.end(), {0, 0});
}

inline glm::vec4 ColourAt(glm::vec3 p) {
  return glm::vec4(0.5f + 0.4f * std::sin(p.x), 0.5f + 0.4f * std::cos(p.y), 0.3f + 0.2f * std::sin(p.z), 1.0f);
}

// Two bones blended by height, so split vertices have weights to renormalise.
inline void SkinByHeight(engine::SliceMesh& m, float low, float high) {
  for (const glm::vec3& p : m.positions) {
    const float t = std::clamp((p.y - low) / (high - low), 0.0f, 1.0f);
    m.boneIndices.push_back({0, 1, 0, 0});
    m.boneWeights.push_back({1.0f - t, t, 0.0f, 0.0f});
  }
}

// Single pole vertices (no sliver fans) and a duplicated seam column.
inline engine::SliceMesh UvSphere(float radius, int segments, int rings) {
  engine::SliceMesh m;
  const float pi = 3.14159265358979f;
  auto add = [&](glm::vec3 n, glm::vec2 uv) {
    m.positions.push_back(radius * n);
    m.normals.push_back(n);
    m.uvs.push_back(uv);
    m.colours.push_back(ColourAt(radius * n));
    return static_cast<std::uint32_t>(m.positions.size() - 1);
  };
  const std::uint32_t top = add({0, 1, 0}, {0.5f, 1.0f});
  for (int r = 1; r < rings; ++r) {
    const float phi = pi * float(r) / float(rings);
    for (int s = 0; s <= segments; ++s) {
      const float theta = 2.0f * pi * float(s % segments) / float(segments);
      add({std::sin(phi) * std::cos(theta), std::cos(phi), -std::sin(phi) * std::sin(theta)},
          {float(s) / float(segments), 1.0f - float(r) / float(rings)});
    }
  }
  const std::uint32_t bottom = add({0, -1, 0}, {0.5f, 0.0f});
  auto ring = [&](int r, int s) { return 1 + std::uint32_t((r - 1) * (segments + 1) + s); };
  for (int s = 0; s < segments; ++s) {
    m.indices.insert(m.indices.end(), {top, ring(1, s), ring(1, s + 1)});
    m.materials.push_back(0);
    for (int r = 1; r + 1 < rings; ++r) AddQuad(m, ring(r, s), ring(r + 1, s), ring(r + 1, s + 1), ring(r, s + 1));
    m.indices.insert(m.indices.end(), {bottom, ring(rings - 1, s + 1), ring(rings - 1, s)});
    m.materials.push_back(0);
  }
  SkinByHeight(m, -radius, radius);
  m.WeldPositions();
  return m;
}

// Around the y axis; the tube's circle lies in planes through that axis.
inline engine::SliceMesh Torus(float major, float minor, int segments, int sides) {
  engine::SliceMesh m;
  const float pi = 3.14159265358979f;
  for (int i = 0; i <= segments; ++i) {
    const float a = 2.0f * pi * float(i % segments) / float(segments);
    for (int j = 0; j <= sides; ++j) {
      const float b = 2.0f * pi * float(j % sides) / float(sides);
      const glm::vec3 centre(major * std::cos(a), 0.0f, major * std::sin(a));
      const glm::vec3 n(std::cos(b) * std::cos(a), std::sin(b), std::cos(b) * std::sin(a));
      m.positions.push_back(centre + minor * n);
      m.normals.push_back(n);
      m.uvs.push_back({float(i) / float(segments), float(j) / float(sides)});
      m.colours.push_back(ColourAt(centre + minor * n));
    }
  }
  auto at = [&](int i, int j) { return std::uint32_t(i * (sides + 1) + j); };
  for (int i = 0; i < segments; ++i) {
    for (int j = 0; j < sides; ++j) AddQuad(m, at(i, j), at(i, j + 1), at(i + 1, j + 1), at(i + 1, j));
  }
  SkinByHeight(m, -minor, minor);
  m.WeldPositions();
  return m;
}

// One face of the box lo..hi, facing n, as cuts x cuts quads. Positions come
// from integer grid steps so faces meeting at an edge agree to the bit.
inline void AddGridFace(engine::SliceMesh& m, glm::vec3 lo, glm::vec3 hi, glm::ivec3 n, int cuts) {
  const glm::ivec3 t1 = std::abs(n.x) == 1 ? glm::ivec3(0, 1, 0) : glm::ivec3(1, 0, 0);
  const glm::ivec3 t2(n.y * t1.z - n.z * t1.y, n.z * t1.x - n.x * t1.z, n.x * t1.y - n.y * t1.x);  // n x t1
  const auto base = static_cast<std::uint32_t>(m.positions.size());
  for (int j = 0; j <= cuts; ++j)
    for (int i = 0; i <= cuts; ++i) {
      const glm::ivec3 steps = n * cuts + (2 * i - cuts) * t1 + (2 * j - cuts) * t2;  // -cuts..cuts
      const glm::vec3 p = lo + (glm::vec3(steps + cuts) / float(2 * cuts)) * (hi - lo);
      m.positions.push_back(p);
      m.normals.push_back(glm::vec3(n));
      m.uvs.push_back({float(i) / cuts, float(j) / cuts});
      m.colours.push_back(ColourAt(p));
    }
  // t1 x t2 = n, so the quads run counter-clockwise seen from outside.
  auto at = [&](int i, int j) { return base + std::uint32_t(j * (cuts + 1) + i); };
  for (int j = 0; j < cuts; ++j)
    for (int i = 0; i < cuts; ++i) AddQuad(m, at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1));
}

inline constexpr glm::ivec3 kFaceNormals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};

// Unit cells of a grid: layers are rows of x, the last row at y = 0; the
// shape is `depth` cells deep in z. Each boundary face has its own vertices.
inline engine::SliceMesh Voxels(const std::vector<std::string>& rows, int depth, int cuts = 1) {
  const int height = static_cast<int>(rows.size());
  const int width = static_cast<int>(rows[0].size());
  auto filled = [&](glm::ivec3 c) {
    return c.x >= 0 && c.y >= 0 && c.z >= 0 && c.x < width && c.y < height && c.z < depth &&
           rows[height - 1 - c.y][c.x] == '#';
  };
  engine::SliceMesh m;
  for (int z = 0; z < depth; ++z)
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        const glm::ivec3 cell(x, y, z);
        if (!filled(cell)) continue;
        for (const glm::ivec3& n : kFaceNormals) {
          if (!filled(cell + n)) AddGridFace(m, glm::vec3(cell), glm::vec3(cell + 1), n, cuts);
        }
      }
  SkinByHeight(m, 0.0f, float(height));
  m.WeldPositions();
  return m;
}

inline void AddBox(engine::SliceMesh& m, glm::vec3 lo, glm::vec3 hi, int cuts, std::uint16_t bone) {
  for (const glm::ivec3& n : kFaceNormals) AddGridFace(m, lo, hi, n, cuts);
  m.boneIndices.resize(m.positions.size(), {bone, 0, 0, 0});
  m.boneWeights.resize(m.positions.size(), {1.0f, 0.0f, 0.0f, 0.0f});
}

// Torso, head, arms and legs as overlapping boxes, one bone each: 120 * cuts^2 triangles.
inline engine::SliceMesh Figure(int cuts) {
  engine::SliceMesh m;
  AddBox(m, {-0.30f, 0.90f, -0.15f}, {0.30f, 1.60f, 0.15f}, cuts, 1);  // torso
  AddBox(m, {-0.15f, 1.55f, -0.15f}, {0.15f, 1.85f, 0.15f}, cuts, 2);  // head
  AddBox(m, {-0.30f, 0.00f, -0.12f}, {-0.05f, 0.95f, 0.12f}, cuts, 3); // left leg
  AddBox(m, {0.05f, 0.00f, -0.12f}, {0.30f, 0.95f, 0.12f}, cuts, 4);   // right leg
  AddBox(m, {-0.70f, 1.40f, -0.08f}, {-0.25f, 1.55f, 0.08f}, cuts, 5); // left upper arm
  AddBox(m, {0.25f, 1.40f, -0.08f}, {0.70f, 1.55f, 0.08f}, cuts, 6);   // right upper arm
  AddBox(m, {-1.05f, 1.41f, -0.07f}, {-0.65f, 1.54f, 0.07f}, cuts, 7); // left forearm
  AddBox(m, {0.65f, 1.41f, -0.07f}, {1.05f, 1.54f, 0.07f}, cuts, 8);   // right forearm
  AddBox(m, {-0.28f, -0.05f, -0.12f}, {-0.07f, 0.05f, 0.25f}, cuts, 9); // left foot
  AddBox(m, {0.07f, -0.05f, -0.12f}, {0.28f, 0.05f, 0.25f}, cuts, 10); // right foot
  m.WeldPositions();
  return m;
}

}  // namespace slicing_test
