#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "engine/slicing/slicing.h"
#include "slicing_test_meshes.h"

// Counts allocations on this thread while a test asks, for the whole binary.
namespace {
thread_local bool g_counting = false;
thread_local long g_allocations = 0;
}  // namespace

// Every form replaced together, so the sanitizers see matching pairs.
void* operator new(std::size_t size) {
  if (g_counting) ++g_allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  if (g_counting) ++g_allocations;
  return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace {

using engine::SliceMesh;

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
    engine::SliceArena arena;
    arena.Reserve(c.mesh.VertexCount(), c.mesh.TriangleCount());
    engine::SliceResult result;
    // Warm: piece meshes trade places between cuts, so each must have met
    // the largest role it takes before the arena stops growing.
    for (int round = 0; round < 8; ++round) {
      for (const engine::SlicePlane& plane : c.planes) engine::Slice(c.mesh, plane, {}, arena, result);
    }
    for (const engine::SlicePlane& plane : c.planes) {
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
  EXPECT_TRUE(sphere.partIds.empty());

  SliceMesh merged = figure;
  for (std::uint32_t& part : merged.partIds) part = part == 1 ? 0 : part;
  EXPECT_NE(merged.Check().find("disagrees"), std::string::npos);
  SliceMesh claimedWhole = figure;
  claimedWhole.partIds.clear();
  claimedWhole.partCount = 1;
  EXPECT_NE(claimedWhole.Check().find("disagrees"), std::string::npos);
  SliceMesh pastCount = figure;
  pastCount.partIds[0] = 99;
  EXPECT_NE(pastCount.Check().find("past the part count"), std::string::npos);
}

}  // namespace
