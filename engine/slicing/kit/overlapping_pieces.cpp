/*
 * Merges slice pieces in place, grouping them with a union-find over their bounding boxes. Boxes
 * are measured once, every pair on the same side is tested, and overlapping pairs are linked. Each
 * group's meshes are then appended to its first piece, and the emptied entries are squeezed out of
 * the vector. The steps depend on this order, because piece indices must stay fixed until the last
 * loop moves them.
 */
#include "engine/slicing/kit/overlapping_pieces.h"

#include <algorithm>
#include <numeric>

namespace engine {

namespace {

struct Box {
  glm::vec3 lo{0.0f};
  glm::vec3 hi{0.0f};
};

// An empty mesh gives a box of no size at the origin. Otherwise both corners start at the first
// vertex, so the origin never widens the box.
Box BoundsOf(const SliceMesh& mesh) {
  Box box{mesh.positions.empty() ? glm::vec3(0.0f) : mesh.positions.front(), box.lo};
  box.hi = box.lo;
  for (const glm::vec3& p : mesh.positions) {
    box.lo = glm::min(box.lo, p);
    box.hi = glm::max(box.hi, p);
  }
  return box;
}

// Strictly: parts that only touch at a face stay apart.
bool Overlap(const Box& a, const Box& b) {
  return glm::all(glm::lessThan(a.lo, b.hi)) && glm::all(glm::lessThan(b.lo, a.hi));
}

template <class T>
void Append(std::vector<T>& to, const std::vector<T>& from) {
  to.insert(to.end(), from.begin(), from.end());
}

// Appends each array as it is, so both meshes must carry the same attributes for the arrays to
// stay parallel. Part labels are not carried over; the caller has to label the result again.
void AppendMesh(SliceMesh& to, const SliceMesh& from) {
  // Read before anything is appended, as it is the offset of the new vertices: with 3 vertices
  // already there, the triangle 0 2 1 arrives as 3 5 4.
  const auto base = static_cast<std::uint32_t>(to.VertexCount());
  const bool ids = !to.positionIds.empty() || !from.positionIds.empty();
  // If only the incoming mesh has position ids, the existing vertices first get their own index as
  // id, so that the list covers them too.
  if (ids && to.positionIds.empty()) {
    to.positionIds.resize(to.VertexCount());
    std::iota(to.positionIds.begin(), to.positionIds.end(), 0u);
  }
  Append(to.positions, from.positions);
  Append(to.normals, from.normals);
  Append(to.uvs, from.uvs);
  Append(to.colours, from.colours);
  Append(to.boneIndices, from.boneIndices);
  Append(to.boneWeights, from.boneWeights);
  Append(to.materials, from.materials);
  for (std::uint32_t v = 0; ids && v < from.VertexCount(); ++v) to.positionIds.push_back(base + from.PositionId(v));
  for (const std::uint32_t i : from.indices) to.indices.push_back(base + i);
}

// Each step points a node at its grandparent, which shortens the chain for later lookups. A root
// is its own parent.
std::size_t Root(std::vector<std::size_t>& parent, std::size_t i) {
  while (parent[i] != i) i = parent[i] = parent[parent[i]];
  return i;
}

}  // namespace

void JoinOverlappingPieces(std::vector<SlicePiece>& pieces) {
  std::vector<Box> bounds;
  bounds.reserve(pieces.size());
  for (const SlicePiece& piece : pieces) bounds.push_back(BoundsOf(piece.mesh));
  std::vector<std::size_t> parent(pieces.size());
  std::iota(parent.begin(), parent.end(), std::size_t{0});
  for (std::size_t a = 0; a < pieces.size(); ++a) {
    for (std::size_t b = a + 1; b < pieces.size(); ++b) {
      // The boxes are those of the single pieces, not of the growing group, so a piece that
      // overlaps only a group's combined box stays apart.
      if (pieces[a].side != pieces[b].side || !Overlap(bounds[a], bounds[b])) continue;
      const std::size_t ra = Root(parent, a), rb = Root(parent, b);
      // The lower index always becomes the root. If 0 overlaps 2 and 1 overlaps 2, piece 2 goes
      // under 0, then 1 goes under 0 as well, and all three join in piece 0.
      parent[std::max(ra, rb)] = std::min(ra, rb);
    }
  }
  // Roots are their group's first piece, so joining in order keeps front pieces first.
  std::vector<bool> joined(pieces.size(), false);
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const std::size_t root = Root(parent, i);
    if (root == i) continue;
    AppendMesh(pieces[root].mesh, pieces[i].mesh);
    joined[root] = true;
    pieces[i].mesh.Clear();
  }
  std::size_t kept = 0;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    if (Root(parent, i) != i) continue;
    if (joined[i]) {
      // The old labels describe the root's mesh before the others were appended, so they are
      // dropped before labelling. Pieces that gained nothing keep theirs.
      pieces[i].mesh.partIds.clear();
      pieces[i].mesh.partCount = 0;
      pieces[i].mesh.LabelParts();
    }
    // Survivors slide down over removed entries in their old order; the test avoids moving a piece
    // onto itself.
    if (kept != i) pieces[kept] = std::move(pieces[i]);
    ++kept;
  }
  pieces.resize(kept);
}

}  // namespace engine
