/*
 * Replaces the global allocation functions with versions that count while a flag is up, then tests
 * how slicing uses its arena and its part labels. One test cuts repeatedly to warm an arena and
 * result, then demands that further cuts allocate nothing. The others label meshes made of
 * separate boxes, check the labels and spans against Check(), and compare the pieces of a cut with
 * the stretches of the source they came from. The last one spoils spans or indices on purpose and
 * expects Slice to reject the mesh with one logged error and no pieces.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <new>
#include <string>

#include "engine/slicing/slicing.h"
#include "slicing_test_meshes.h"
#include "support/log_capture.h"

// Counts allocations on this thread while a test asks, for the whole binary.
namespace {
// Off by default, so building meshes and warming up go uncounted. Being per thread, the flag and
// counter need no locking, and allocations on another thread do not show up.
thread_local bool g_counting = false;
thread_local long g_allocations = 0;
}  // namespace

// Every form replaced together, so the sanitizers see matching pairs.
void* operator new(std::size_t size) {
  if (g_counting) ++g_allocations;
  // malloc(0) may return null, which would be taken for exhaustion here and throw, so a zero size
  // asks for one byte.
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
// Forwards to the single-object form, which does the counting, so an array allocation counts once.
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  if (g_counting) ++g_allocations;
  return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
// free accepts null, so deleting a null pointer stays a no-op in these forms.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace {

using engine::SliceMesh;

// Takes the mesh by value, so a caller's named mesh stays unlabelled.
SliceMesh Labelled(SliceMesh mesh) {
  mesh.LabelParts();
  return mesh;
}

TEST(SlicingArena, WarmArenaCutsWithoutAllocating) {
  struct Case {
    const char* name;
    SliceMesh mesh;
    engine::SlicePlane planes[3];
  };
  const Case cases[] = {
      {"sphere, parts known", Labelled(slicing_test::UvSphere(1.0f, 40, 20)),
       {{{0, 1, 0}, 0.1f}, {{1, 0.5f, 0.2f}, -0.2f}, {{-0.3f, 0.2f, 1}, 0.3f}}},
      {"figure, parts walked", slicing_test::Figure(3), {{{0, 1, 0}, 1.2f}, {{0, 1, 0}, 1.5f}, {{1, 1, 0}, 1.2f}}},
      {"figure, parts known", Labelled(slicing_test::Figure(3)),
       {{{0, 1, 0}, 1.2f}, {{0, 1, 0}, 1.5f}, {{1, 1, 0}, 1.2f}}},
      {"torus, two loops a side", Labelled(slicing_test::Torus(1.0f, 0.3f, 24, 12)),
       {{{1, 0, 0}, 0.01f}, {{0, 1, 0}, 0.05f}, {{1, 0, 0}, 1.1f}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh arena and result for each case, so that growth caused by one mesh cannot hide
    // allocations needed by the next.
    engine::SliceArena arena;
    arena.Reserve(c.mesh.VertexCount(), c.mesh.TriangleCount());
    engine::SliceResult result;
    // Warm: piece meshes trade places between cuts, so each must have met
    // the largest role it takes before the arena stops growing.
    for (int round = 0; round < 8; ++round) {
      // Eight rounds of three planes make 24 cuts before anything is measured.
      for (const engine::SlicePlane& plane : c.planes) engine::Slice(c.mesh, plane, {}, arena, result);
    }
    for (const engine::SlicePlane& plane : c.planes) {
      // The flag goes up last and comes down right after the cut, since the EXPECT macros may
      // allocate themselves.
      g_allocations = 0;
      g_counting = true;
      engine::Slice(c.mesh, plane, {}, arena, result);
      g_counting = false;
      EXPECT_EQ(result.outcome, engine::SliceOutcome::Cut);
      EXPECT_EQ(g_allocations, 0);
    }
  }
}

TEST(SlicingArena, PartLabelsFollowTheTrianglesAndCheckCatchesWrongOnes) {
  SliceMesh figure = Labelled(slicing_test::Figure(1));
  EXPECT_EQ(figure.partCount, 10u);  // ten boxes, none welded to another
  EXPECT_EQ(figure.Check(), "");
  SliceMesh sphere = Labelled(slicing_test::UvSphere(1.0f, 8, 4));
  EXPECT_EQ(sphere.partCount, 1u);
  // A mesh in one piece carries no per-vertex ids; the count of one says it all.
  EXPECT_TRUE(sphere.partIds.empty());

  SliceMesh merged = figure;
  // Part 1 is folded into part 0 while two separate boxes remain, so the ids contradict the
  // geometry.
  for (std::uint32_t& part : merged.partIds) part = part == 1 ? 0 : part;
  EXPECT_NE(merged.Check().find("disagrees"), std::string::npos);
  SliceMesh claimedWhole = figure;
  // Dresses ten boxes in the form the sphere has above: no ids and a count of one.
  claimedWhole.partIds.clear();
  claimedWhole.partCount = 1;
  EXPECT_NE(claimedWhole.Check().find("disagrees"), std::string::npos);
  SliceMesh pastCount = figure;
  pastCount.partIds[0] = 99;
  EXPECT_NE(pastCount.Check().find("past the part count"), std::string::npos);
}

// Parts in consecutive stretches get spans, and a part the plane misses
// comes out as exactly its stretch of the source.
TEST(SlicingArena, PartsThePlaneMissesAreCopiedFromTheirSpans) {
  const SliceMesh figure = Labelled(slicing_test::Figure(1));  // 24 vertices, 12 triangles a box
  ASSERT_EQ(figure.partSpans.size(), 10u);
  // Part 3 starts after three boxes: 3 * 24 = 72 vertices and 3 * 12 = 36 triangles.
  EXPECT_EQ(figure.partSpans[3].firstVertex, 72u);
  EXPECT_EQ(figure.partSpans[3].firstTriangle, 36u);
  EXPECT_EQ(figure.Check(), "");

  engine::SliceArena arena;
  engine::SliceResult result;
  engine::Slice(figure, {{0, 1, 0}, 1.2f}, {}, arena, result);  // across the torso only
  ASSERT_EQ(result.outcome, engine::SliceOutcome::Cut);
  // The torso becomes two pieces and the nine boxes the plane misses stay whole: 2 + 9 = 11.
  ASSERT_EQ(result.pieces.size(), 11u);
  // Starts at 1 because part 0 is the torso, which is cut and so matches no stretch of the source.
  for (std::uint32_t part = 1; part < 10; ++part) {
    SCOPED_TRACE("part " + std::to_string(part));
    const engine::PartSpan& span = figure.partSpans[part];
    const std::vector<glm::vec3> positions(figure.positions.begin() + span.firstVertex,
                                           figure.positions.begin() + span.firstVertex + span.vertexCount);
    int found = 0;
    for (const engine::SlicePiece& piece : result.pieces) {
      // Pieces are found by their exact positions, so the test does not depend on the order they
      // come out in.
      if (piece.mesh.positions != positions) continue;
      ++found;
      EXPECT_EQ(piece.mesh.Check(), "");
      for (std::uint32_t c = 0; c < 3 * span.triangleCount; ++c) {
        // Indices count from the piece's own first vertex: 72 in the source is 0 in part 3's
        // piece. The position ids below shift the same way.
        ASSERT_EQ(piece.mesh.indices[c], figure.indices[3 * span.firstTriangle + c] - span.firstVertex);
      }
      for (std::uint32_t v = 0; v < span.vertexCount; ++v) {
        ASSERT_EQ(piece.mesh.positionIds[v], figure.positionIds[span.firstVertex + v] - span.firstVertex);
      }
    }
    EXPECT_EQ(found, 1);
  }

  // Position ids that lie (a cheap check cannot tell) still stay inside the piece.
  SliceMesh lying = figure;
  // Part 5 starts at vertex 120, so rebasing this id by plain subtraction would give 0 - 120,
  // which wraps to a huge unsigned number.
  lying.positionIds[figure.partSpans[5].firstVertex] = 0;  // an arm's vertex naming a torso's
  engine::Slice(lying, {{0, 1, 0}, 1.2f}, {}, arena, result);
  for (const engine::SlicePiece& piece : result.pieces) {
    for (std::uint32_t id : piece.mesh.positionIds) ASSERT_LT(id, piece.mesh.VertexCount());
  }

  // A loose vertex is a part of its own with no triangles: it makes no piece.
  SliceMesh loose = slicing_test::Figure(1);
  // One entry goes into each per-vertex array, keeping them the same length.
  loose.positions.push_back({0.0f, 3.0f, 0.0f});
  loose.normals.push_back({0.0f, 1.0f, 0.0f});
  loose.uvs.push_back({0.0f, 0.0f});
  loose.colours.push_back({1.0f, 1.0f, 1.0f, 1.0f});
  loose.boneIndices.push_back({1, 0, 0, 0});
  loose.boneWeights.push_back({1.0f, 0.0f, 0.0f, 0.0f});
  loose.WeldPositions();
  loose.LabelParts();
  ASSERT_EQ(loose.partSpans.size(), 11u);
  engine::Slice(loose, {{0, 1, 0}, 1.2f}, {}, arena, result);
  EXPECT_EQ(result.pieces.size(), 11u);
  for (const engine::SlicePiece& piece : result.pieces) EXPECT_GT(piece.mesh.TriangleCount(), 0u);

  SliceMesh interleaved = figure;  // the first box's first triangle moved to the end
  // Three indices are one whole triangle, so the winding survives, but the first box's triangles
  // no longer stand together and no span can describe them.
  std::rotate(interleaved.indices.begin(), interleaved.indices.begin() + 3, interleaved.indices.end());
  interleaved.LabelParts();
  EXPECT_EQ(interleaved.partCount, 10u);
  EXPECT_TRUE(interleaved.partSpans.empty());
  EXPECT_EQ(interleaved.Check(), "");
}

TEST(SlicingArena, WrongPartSpansAreCaughtBeforeTheCut) {
  struct Case {
    const char* name;
    std::function<void(SliceMesh&)> spoil;
    const char* problem;  // fragment of Check()'s answer
  };
  // In the last case box 0 owns vertices 0 to 23, so corner 30 ties its first triangle to box 1.
  // In the second, the spans cover 119 of 120 triangles.
  const Case cases[] = {
      {"span off by a vertex", [](SliceMesh& m) { ++m.partSpans[2].firstVertex; }, "does not follow"},
      {"spans short of the triangles", [](SliceMesh& m) { --m.partSpans[9].triangleCount; }, "leave"},
      {"one span too few", [](SliceMesh& m) { m.partSpans.pop_back(); }, "part count"},
      {"corner in the next part", [](SliceMesh& m) { m.indices[0] = 30; }, "disagrees"},
  };
  engine::SliceArena arena;
  engine::SliceResult result;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SliceMesh mesh = Labelled(slicing_test::Figure(1));
    c.spoil(mesh);
    EXPECT_NE(mesh.Check().find(c.problem), std::string::npos) << mesh.Check();
    // Capturing starts after the direct Check() calls, so the one error counted comes from Slice.
    testing_support::ScopedLogCapture log;
    engine::Slice(mesh, {{0, 1, 0}, 1.2f}, {}, arena, result);
    EXPECT_EQ(log.Errors(), 1);
    EXPECT_EQ(result.outcome, engine::SliceOutcome::Rejected);
    EXPECT_TRUE(result.pieces.empty());
  }
}

}  // namespace
