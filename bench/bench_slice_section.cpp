// Two stages of one cut on their own, fed what the figure's cut across the
// torso and both arms hands them: many box sections, rectangles with a run
// of corners along every face.
//  - BM_SectionLoopsBuild: the section loops of both sides from their
//    segments.
//  - BM_CapTriangulate: both sides' caps from their loops, one call per
//    piece as the slicer makes them.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "bench/peers/slice_cases.h"
#include "engine/slicing/slicing.h"

namespace {

// The figure's plane through both arms.
constexpr int kFigure = 3;
constexpr int kArmsPlane = 1;

struct CapInput {
  std::vector<glm::vec2> points;
  std::vector<std::uint32_t> offsets;
  std::vector<std::size_t> groupStarts;  // loops [groupStarts[g], groupStarts[g + 1]) go together
};

struct SectionInput {
  std::vector<engine::SectionSegment> segments[2];
  std::uint32_t idCount = 0;
  CapInput caps[2];
};

// The slicer caps its back side last, so the arena still holds that cap's
// loops; the front side's are the back side's of the flipped plane.
CapInput LastCap(const engine::SliceArena& arena) {
  CapInput cap{arena.capPoints, arena.capOffsets, {}};
  const std::size_t loopCount = arena.capOffsets.size() - 1;
  for (std::size_t loop = 0; loop < loopCount; ++loop) {
    if (loop == 0 || arena.loopGroups[arena.loopOrder[loop]] != arena.loopGroups[arena.loopOrder[loop - 1]]) {
      cap.groupStarts.push_back(loop);
    }
  }
  cap.groupStarts.push_back(loopCount);
  return cap;
}

const SectionInput& Input() {
  static const SectionInput input = [] {
    SectionInput made;
    const engine::SliceMesh& mesh = slice_bench::CaseMesh(kFigure);
    const engine::SlicePlane plane = slice_bench::CasePlane(kFigure, kArmsPlane);
    engine::SliceArena arena;
    engine::SliceResult result;
    engine::Slice(mesh, plane, {}, arena, result);
    made.caps[1] = LastCap(arena);
    for (int side : {0, 1}) {
      made.segments[side] = arena.segments[side];
      for (const engine::SectionSegment& s : made.segments[side]) {
        made.idCount = std::max({made.idCount, s.fromId + 1, s.toId + 1});
      }
    }
    engine::Slice(mesh, {-plane.normal, -plane.distance}, {}, arena, result);
    made.caps[0] = LastCap(arena);
    return made;
  }();
  return input;
}

void BM_SectionLoopsBuild(benchmark::State& state) {
  const SectionInput& input = Input();
  engine::SectionLoops loops;
  std::size_t corners = 0;
  for (auto _ : state) {
    for (int side : {0, 1}) {
      loops.Build(input.segments[side], input.idCount);
      corners += loops.Corners().size();
    }
    benchmark::DoNotOptimize(corners);
  }
  state.counters["segments"] = static_cast<double>(input.segments[0].size() + input.segments[1].size());
}
BENCHMARK(BM_SectionLoopsBuild)->Unit(benchmark::kMicrosecond);

void BM_CapTriangulate(benchmark::State& state) {
  const SectionInput& input = Input();
  engine::CapTriangulator triangulator;
  std::vector<std::uint32_t> triangles;
  for (auto _ : state) {
    triangles.clear();
    for (const CapInput& cap : input.caps) {
      const std::span<const std::uint32_t> offsets(cap.offsets);
      for (std::size_t g = 0; g + 1 < cap.groupStarts.size(); ++g) {
        const std::size_t first = cap.groupStarts[g], last = cap.groupStarts[g + 1];
        triangulator.Triangulate(cap.points, offsets.subspan(first, last - first + 1), triangles);
      }
    }
    benchmark::DoNotOptimize(triangles.data());
  }
  state.counters["corners"] = static_cast<double>(input.caps[0].points.size() + input.caps[1].points.size());
  state.counters["triangles"] = static_cast<double>(triangles.size() / 3);
}
BENCHMARK(BM_CapTriangulate)->Unit(benchmark::kMicrosecond);

}  // namespace
