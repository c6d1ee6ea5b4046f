/*
 * Welds vertices by position, labels connected parts and checks a mesh against the rules the
 * slicer relies on. LabelParts and CheckParts both take connectivity from PartRoots, which reads
 * positionIds, so WeldPositions has to run before them for seam copies to count as connected.
 * Labels and spans describe the triangles as they stood when labelled; changing indices afterwards
 * calls for labelling again. Check goes from array sizes to indices to parts, because later steps
 * index with what earlier ones have validated.
 */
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
  // An empty array means the mesh lacks the attribute, so it passes whatever the vertex count.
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
  partIds.clear();
  // Zero means parts not known, so a reused mesh does not keep the count of its previous contents.
  partCount = 0;
  partSpans.clear();
}

// Takes the caller's word that the mesh is connected; only CheckParts compares that with the
// triangles.
void SliceMesh::SetOnePart() {
  partIds.clear();
  partCount = 1;
  partSpans.clear();
}

// Sorting brings equal positions together, lowest index first, so each run takes its first entry's
// index as id. Positions P, Q, P with P before Q sort to 0, 2, 1 and give ids 0, 1, 0. Positions
// must be finite: a NaN breaks the ordering std::sort requires.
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

namespace {

// Lowest vertex of each vertex's part, by union-find over position ids.
std::vector<std::uint32_t> PartRoots(const SliceMesh& mesh) {
  std::vector<std::uint32_t> parent(mesh.VertexCount());
  std::iota(parent.begin(), parent.end(), 0u);
  auto root = [&](std::uint32_t x) {
    while (parent[x] != x) x = parent[x] = parent[parent[x]];
    return x;
  };
  auto join = [&](std::uint32_t a, std::uint32_t b) {
    a = root(a), b = root(b);
    // The lower root always becomes the parent, which is what makes a root the lowest vertex of
    // its part.
    if (a != b) parent[std::max(a, b)] = std::min(a, b);
  };
  // Ties seam copies together first; otherwise a UV seam would split one surface into two parts.
  for (std::uint32_t v = 0; v < mesh.VertexCount(); ++v) join(v, mesh.PositionId(v));
  for (std::size_t t = 0; t < mesh.TriangleCount(); ++t) {
    join(mesh.indices[3 * t], mesh.indices[3 * t + 1]);
    join(mesh.indices[3 * t], mesh.indices[3 * t + 2]);
  }
  // Flattens every chain, so callers read the root directly.
  for (std::uint32_t v = 0; v < mesh.VertexCount(); ++v) parent[v] = root(v);
  return parent;
}

}  // namespace

// Numbers a part when its first vertex comes up: roots 0, 0, 2, 0, 2 become labels 0, 0, 1, 0, 1.
// A vertex no triangle uses, alone at its position, becomes a part of its own.
void SliceMesh::LabelParts() {
  const std::vector<std::uint32_t> roots = PartRoots(*this);
  std::vector<std::uint32_t> partOfRoot(roots.size(), 0xFFFFFFFFu);
  partIds.resize(roots.size());
  partCount = 0;
  for (std::size_t v = 0; v < roots.size(); ++v) {
    std::uint32_t& part = partOfRoot[roots[v]];
    if (part == 0xFFFFFFFFu) part = partCount++;
    partIds[v] = part;
  }
  // A mesh without vertices also ends here and gets partCount 1.
  if (partCount <= 1) {
    SetOnePart();
    return;
  }
  FindSpans();
}

void SliceMesh::FindSpans() {
  partSpans.assign(partCount, PartSpan{0, 0, 0, 0});
  auto consecutive = [&](std::uint32_t previous, std::uint32_t part) { return part == previous || part == previous + 1; };
  for (std::uint32_t v = 0; v < VertexCount(); ++v) {
    // Labels may only stay or step up by one. In 0, 0, 1, 0 the step back to 0 means part 0 is not
    // one stretch, so all spans are dropped while the labels stay valid.
    if (v > 0 && !consecutive(partIds[v - 1], partIds[v])) return partSpans.clear();
    PartSpan& span = partSpans[partIds[v]];
    if (span.vertexCount++ == 0) span.firstVertex = v;
  }
  std::uint32_t last = 0;
  for (std::uint32_t t = 0; t < TriangleCount(); ++t) {
    // One corner is enough, since a triangle's corners are always in the same part.
    const std::uint32_t part = partIds[indices[3 * t]];
    if (part < last) return partSpans.clear();
    // Parts without triangles get an empty span where the next part begins, keeping the spans
    // gapless as CheckSpans demands. With triangle parts 0, 0, 3, parts 1 and 2 both start at
    // triangle 2 with count 0.
    for (std::uint32_t skipped = last + 1; skipped < part; ++skipped) partSpans[skipped].firstTriangle = t;
    PartSpan& span = partSpans[part];
    if (span.triangleCount++ == 0) span.firstTriangle = t;
    last = part;
  }
  for (std::uint32_t skipped = last + 1; skipped < partCount; ++skipped) {
    partSpans[skipped].firstTriangle = static_cast<std::uint32_t>(TriangleCount());
  }
}

std::string SliceMesh::CheckParts() const {
  if (partCount == 0) return partIds.empty() ? std::string() : "part ids without a part count";
  if (partCount == 1 && !partIds.empty()) return "part ids given for a single part";
  if (partCount > 1 && partIds.size() != VertexCount()) return "part ids do not match the vertex count";
  // Labels may be numbered any way, but must split the vertices exactly as
  // the triangles connect them.
  const std::vector<std::uint32_t> roots = PartRoots(*this);
  // Maps in both directions, because one alone would miss half the errors: labelOfRoot catches a
  // part carrying two labels, rootOfLabel a label shared by two parts.
  std::vector<std::uint32_t> labelOfRoot(roots.size(), 0xFFFFFFFFu), rootOfLabel(partCount, 0xFFFFFFFFu);
  for (std::uint32_t v = 0; v < VertexCount(); ++v) {
    const std::uint32_t label = PartId(v);
    if (label >= partCount) return "part id of vertex " + std::to_string(v) + " is past the part count";
    if (labelOfRoot[roots[v]] == 0xFFFFFFFFu) labelOfRoot[roots[v]] = label;
    if (rootOfLabel[label] == 0xFFFFFFFFu) rootOfLabel[label] = roots[v];
    if (labelOfRoot[roots[v]] != label || rootOfLabel[label] != roots[v]) {
      return "part id of vertex " + std::to_string(v) + " disagrees with the triangles";
    }
  }
  return {};
}

std::string SliceMesh::CheckSpans() const {
  if (partSpans.empty()) return {};
  if (partSpans.size() != partCount) return "part spans do not match the part count";
  // Running totals: each span must start exactly where the previous ones end, so no gap or overlap
  // gets through.
  std::uint32_t vertex = 0, triangle = 0;
  for (std::uint32_t p = 0; p < partCount; ++p) {
    const PartSpan& span = partSpans[p];
    if (span.firstVertex != vertex || span.firstTriangle != triangle) {
      return "part span " + std::to_string(p) + " does not follow the one before";
    }
    vertex += span.vertexCount;
    triangle += span.triangleCount;
    for (std::uint32_t v = span.firstVertex; v < vertex; ++v) {
      if (partIds[v] != p) return "part span " + std::to_string(p) + " holds a vertex of another part";
    }
    for (std::uint32_t t = span.firstTriangle; t < triangle; ++t) {
      if (partIds[indices[3 * t]] != p) return "part span " + std::to_string(p) + " holds a triangle of another part";
    }
  }
  // Spans that follow each other could still stop short of the mesh's end.
  if (vertex != VertexCount() || triangle != TriangleCount()) return "part spans leave vertices or triangles out";
  return {};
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
  // The weights were already held to the vertex count or empty, so matching them settles the
  // indices too.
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
    // Written as a negation so that a NaN area, possible when huge coordinates overflow, is
    // rejected as well. An area equal to the minimum also fails, so the default of 0 refuses
    // collapsed triangles.
    if (!(area > minTriangleArea)) return "triangle " + std::to_string(t) + " is degenerate";
  }
  // Comes after the id and index checks because PartRoots uses both as subscripts.
  if (std::string problem = CheckParts(); !problem.empty()) return problem;
  return CheckSpans();
}

}  // namespace engine
