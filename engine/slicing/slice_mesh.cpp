#include "engine/slicing/slice_mesh.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace engine {

namespace {

bool Finite(const glm::vec2& v) { return std::isfinite(v.x) && std::isfinite(v.y); }
bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool Finite(const glm::vec4& v) { return Finite(glm::vec3(v)) && std::isfinite(v.w); }

template <class T>
std::string CheckAttribute(const std::vector<T>& values, std::size_t vertexCount, const char* name) {
  if (values.empty()) return {};
  if (values.size() != vertexCount) {
    return std::string(name) + ": " + std::to_string(values.size()) + " values for " +
           std::to_string(vertexCount) + " vertices";
  }
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (!Finite(values[i])) return std::string(name) + " of vertex " + std::to_string(i) + " is not finite";
  }
  return {};
}

}  // namespace

void SliceMesh::Clear() {
  positions.clear();
  normals.clear();
  uvs.clear();
  colours.clear();
  boneIndices.clear();
  boneWeights.clear();
  positionIds.clear();
  indices.clear();
  materials.clear();
}

void SliceMesh::WeldPositions() {
  std::vector<std::uint32_t> order(positions.size());
  std::iota(order.begin(), order.end(), 0u);
  auto less = [&](std::uint32_t a, std::uint32_t b) {
    const glm::vec3& p = positions[a];
    const glm::vec3& q = positions[b];
    if (p.x != q.x) return p.x < q.x;
    if (p.y != q.y) return p.y < q.y;
    if (p.z != q.z) return p.z < q.z;
    return a < b;
  };
  std::sort(order.begin(), order.end(), less);
  positionIds.assign(positions.size(), 0);
  for (std::size_t i = 0; i < order.size(); ++i) {
    const bool same = i > 0 && positions[order[i]] == positions[order[i - 1]];
    positionIds[order[i]] = same ? positionIds[order[i - 1]] : order[i];
  }
}

std::string SliceMesh::Check(float minTriangleArea) const {
  const std::size_t vertexCount = positions.size();
  for (std::string problem : {CheckAttribute(positions, vertexCount, "positions"),
                              CheckAttribute(normals, vertexCount, "normals"),
                              CheckAttribute(uvs, vertexCount, "uvs"),
                              CheckAttribute(colours, vertexCount, "colours"),
                              CheckAttribute(boneWeights, vertexCount, "bone weights")}) {
    if (!problem.empty()) return problem;
  }
  if (boneIndices.size() != boneWeights.size()) return "bone indices and bone weights differ in count";
  if (!positionIds.empty()) {
    if (positionIds.size() != vertexCount) return "position ids do not match the vertex count";
    for (std::size_t i = 0; i < vertexCount; ++i) {
      const std::uint32_t id = positionIds[i];
      if (id >= vertexCount || positions[id] != positions[i]) {
        return "position id of vertex " + std::to_string(i) + " names a vertex elsewhere";
      }
    }
  }
  if (indices.size() % 3 != 0) return "index count " + std::to_string(indices.size()) + " is not a multiple of 3";
  if (materials.size() != TriangleCount()) return "materials do not match the triangle count";
  for (std::size_t t = 0; t < TriangleCount(); ++t) {
    const std::uint32_t* corner = &indices[3 * t];
    for (int k = 0; k < 3; ++k) {
      if (corner[k] >= vertexCount) return "triangle " + std::to_string(t) + " indexes past the vertices";
    }
    const glm::vec3& a = positions[corner[0]];
    const float area = 0.5f * glm::length(glm::cross(positions[corner[1]] - a, positions[corner[2]] - a));
    if (!(area > minTriangleArea)) return "triangle " + std::to_string(t) + " is degenerate";
  }
  return {};
}

}  // namespace engine
