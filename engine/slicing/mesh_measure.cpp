/*
 * Measures a mesh in two independent ways. One sums signed tetrahedra for the enclosed volume; the
 * other sorts the triangles' edges by position id to find those without a matching twin.
 */
#include "engine/slicing/mesh_measure.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace engine {

double SignedVolume(const SliceMesh& mesh) {
  double sixTimes = 0.0;
  for (std::size_t t = 0; t < mesh.TriangleCount(); ++t) {
    const glm::dvec3 a(mesh.positions[mesh.indices[3 * t]]);
    const glm::dvec3 b(mesh.positions[mesh.indices[3 * t + 1]]);
    const glm::dvec3 c(mesh.positions[mesh.indices[3 * t + 2]]);
    // Six times the signed tetrahedron from the origin; on a closed mesh the choice of origin
    // cancels out. Corners (1,0,0), (0,1,0), (0,0,1) add 1, a volume of 1/6.
    sixTimes += glm::dot(a, glm::cross(b, c));
  }
  return sixTimes / 6.0;
}

std::size_t OpenEdgeCount(const SliceMesh& mesh) {
  // Each edge keyed by its unordered id pair, with the direction kept aside,
  // so a pair sorts next to its twin.
  struct Edge {
    std::uint64_t key;
    bool forward;
  };
  std::vector<Edge> edges;
  edges.reserve(mesh.indices.size());
  for (std::size_t t = 0; t < mesh.TriangleCount(); ++t) {
    for (int k = 0; k < 3; ++k) {
      const std::uint32_t a = mesh.PositionId(mesh.indices[3 * t + k]);
      const std::uint32_t b = mesh.PositionId(mesh.indices[3 * t + (k + 1) % 3]);
      const std::uint64_t lo = std::min(a, b), hi = std::max(a, b);
      // An edge from id 7 to id 3 gets key (3 << 32) | 7 and forward false.
      edges.push_back({(lo << 32) | hi, a < b});
    }
  }
  std::sort(edges.begin(), edges.end(), [](const Edge& x, const Edge& y) { return x.key < y.key; });
  std::size_t open = 0;
  for (std::size_t i = 0; i < edges.size();) {
    std::size_t j = i;
    int forward = 0, backward = 0;
    for (; j < edges.size() && edges[j].key == edges[i].key; ++j) (edges[j].forward ? forward : backward)++;
    // A failing group counts whole: three triangles on one edge add 3.
    if (!(forward == 1 && backward == 1)) open += static_cast<std::size_t>(std::max(forward + backward, 1));
    i = j;
  }
  return open;
}

}  // namespace engine
