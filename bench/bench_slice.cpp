// One plane cut of closed meshes (UV spheres and a skinned figure of boxes)
// against the floor any slicer pays: classify the vertices and sort the
// triangles into the two sides. Planes cycle through a few through the middle.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <vector>

#include "bench/peers/cut_timings.h"
#include "bench/peers/slice_cases.h"
#include "engine/slicing/slicing.h"
#include "tests/engine/slicing_test_meshes.h"

namespace {

// Parts labelled, as a body is when it is baked.
engine::SliceMesh Baked(engine::SliceMesh mesh) {
  mesh.LabelParts();
  return mesh;
}

// The meshes are built on the first call and live until the program ends, so returned references
// stay valid. Callers must pass 0 to 3, and the array order must match kNames and the figure's
// index in PlaneFor.
const engine::SliceMesh& Mesh(int which) {
  static const engine::SliceMesh meshes[] = {
      Baked(slicing_test::UvSphere(1.0f, 32, 17)),    // 1024 triangles
      Baked(slicing_test::UvSphere(1.0f, 100, 51)),   // 10000
      Baked(slicing_test::UvSphere(1.0f, 224, 113)),  // 50176
      Baked(slicing_test::Figure(9)),                 // 9720
  };
  return meshes[which];
}

const char* kNames[] = {"sphere1k", "sphere10k", "sphere50k", "figure10k"};

// The step wraps round the chosen list: step 5 gives the figure its second plane and a sphere its
// third. Normals need not be unit length, and the distance is scaled along with them.
engine::SlicePlane PlaneFor(int which, int step) {
  const engine::SlicePlane sphere[] = {{{0, 1, 0}, 0.1f}, {{1, 0.5f, 0.2f}, -0.2f}, {{-0.3f, 0.2f, 1}, 0.3f}};
  // Across the torso, through both arms, down the middle, a slanted swipe.
  const engine::SlicePlane figure[] = {{{0, 1, 0}, 1.2f}, {{0, 1, 0}, 1.5f}, {{1, 0, 0.05f}, 0.01f}, {{1, 1, 0}, 1.2f}};
  return which == 3 ? figure[step % 4] : sphere[step % 3];
}

void BM_Slice(benchmark::State& state) {
  const int which = static_cast<int>(state.range(0));
  const engine::SliceMesh& mesh = Mesh(which);
  // Arena and result are shared by all iterations, so storage they keep is reused and the timing
  // leans towards the steady cost of a cut.
  engine::SliceArena arena;
  arena.Reserve(mesh.VertexCount(), mesh.TriangleCount());
  engine::SliceResult result;
  int step = 0;
  for (auto _ : state) {
    engine::Slice(mesh, PlaneFor(which, step++), {}, arena, result);
    benchmark::DoNotOptimize(result.pieces.data());
  }
  state.SetLabel(kNames[which]);
  state.counters["triangles"] = static_cast<double>(mesh.TriangleCount());
}
BENCHMARK(BM_Slice)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

// The floor's work for one plane: classify the vertices, sort the triangles into the sides.
void ClassifyAndPartition(const engine::SliceMesh& mesh, const engine::SlicePlane& plane,
                          std::vector<std::int8_t>& classes, std::vector<std::uint32_t> (&sides)[2]) {
  const glm::vec3 n = glm::normalize(plane.normal);
  // The distance must shrink by the same length as the normal, or the plane would move. For the
  // slanted swipe, 1.2 over the length 1.414 gives about 0.849.
  const float d = plane.distance / glm::length(plane.normal);
  for (std::size_t v = 0; v < mesh.VertexCount(); ++v) {
    const float distance = glm::dot(n, mesh.positions[v]) - d;
    // Gives 1 in front, -1 behind and 0 within 1e-5 of the plane. The caller must have sized
    // classes to the vertex count.
    classes[v] = static_cast<std::int8_t>((distance > 1e-5f) - (distance < -1e-5f));
  }
  // Clearing keeps the capacity, so repeated calls need not allocate again.
  sides[0].clear();
  sides[1].clear();
  for (std::size_t t = 0; t < mesh.TriangleCount(); ++t) {
    const std::uint32_t* c = &mesh.indices[3 * t];
    const int sum = classes[c[0]] + classes[c[1]] + classes[c[2]];
    // A crossing triangle goes whole to one side, uncut: classes 1, -1, -1 sum to -1 and go to
    // side 1. A sum of zero, such as 1, -1, 0 or a triangle lying in the plane, goes to side 0.
    sides[sum < 0].insert(sides[sum < 0].end(), c, c + 3);
  }
}

void BM_SliceFloor(benchmark::State& state) {
  const int which = static_cast<int>(state.range(0));
  const engine::SliceMesh& mesh = Mesh(which);
  std::vector<std::int8_t> classes(mesh.VertexCount());
  std::vector<std::uint32_t> sides[2];
  // Either side may receive every triangle, so each reserves room for all the indices and never
  // grows inside the timed loop.
  sides[0].reserve(mesh.indices.size());
  sides[1].reserve(mesh.indices.size());
  int step = 0;
  for (auto _ : state) {
    ClassifyAndPartition(mesh, PlaneFor(which, step++), classes, sides);
    benchmark::DoNotOptimize(sides[0].data());
    benchmark::DoNotOptimize(sides[1].data());
  }
  state.SetLabel(kNames[which]);
}
BENCHMARK(BM_SliceFloor)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

}  // namespace

// The same meshes and planes one plane at a time, each cut timed on its own:
// the peer comparison (bench/peers) reads the median, p99 and the volumes of
// both sides from the counters, next to the same cut by CGAL and manifold-3d.
namespace {

// Must match the list lengths in PlaneFor; a larger count would wrap round and time a plane twice
// under different names.
int PlaneCount(int which) { return which == 3 ? 4 : 3; }

// Registers 13 mesh and plane pairs: three planes for each of three spheres, and four for the
// figure.
void AddCases(benchmark::internal::Benchmark* b) {
  for (int which = 0; which < 4; ++which)
    for (int plane = 0; plane < PlaneCount(which); ++plane) b->Args({which, plane});
}

void SetCutCounters(benchmark::State& state, const std::vector<double>& microseconds) {
  state.counters["medianUs"] = slice_bench::Percentile(microseconds, 0.5);
  state.counters["p99Us"] = slice_bench::Percentile(microseconds, 0.99);
}

// Runs the callable once per iteration and returns each run's duration in microseconds, in order.
// The clock reads bracket the cut alone, so storing the sample falls outside it, though still
// inside the benchmark's own loop time.
template <typename Cut>
std::vector<double> TimeEachCut(benchmark::State& state, Cut&& cut) {
  std::vector<double> microseconds;
  // Room for every iteration up front keeps the sample list from reallocating between cuts.
  microseconds.reserve(static_cast<std::size_t>(state.max_iterations));
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    cut();
    const auto stop = std::chrono::steady_clock::now();
    microseconds.push_back(std::chrono::duration<double, std::micro>(stop - start).count());
  }
  return microseconds;
}

void BM_SliceCase(benchmark::State& state) {
  const int which = static_cast<int>(state.range(0));
  const engine::SliceMesh& mesh = Mesh(which);
  const engine::SlicePlane plane = PlaneFor(which, static_cast<int>(state.range(1)));
  engine::SliceArena arena;
  arena.Reserve(mesh.VertexCount(), mesh.TriangleCount());
  engine::SliceResult result;
  // This must run before the volumes are read, since it fills result. Every iteration makes the
  // same cut, so the last one left there stands for them all.
  SetCutCounters(state, TimeEachCut(state, [&] {
                   engine::Slice(mesh, plane, {}, arena, result);
                   benchmark::DoNotOptimize(result.pieces.data());
                 }));
  double volumes[2] = {0.0, 0.0};
  // A side can come out as several pieces, so their volumes are added up. The comparison is the
  // index: false puts a front piece in slot 0, true a back piece in slot 1.
  for (const engine::SlicePiece& piece : result.pieces)
    volumes[piece.side == engine::SliceSide::Back] += engine::SignedVolume(piece.mesh);
  state.counters["frontVolume"] = volumes[0];
  state.counters["backVolume"] = volumes[1];
  state.counters["pieces"] = static_cast<double>(result.pieces.size());
  state.counters["triangles"] = static_cast<double>(mesh.TriangleCount());
  state.SetLabel(kNames[which]);
}
BENCHMARK(BM_SliceCase)->Apply(AddCases)->ArgNames({"mesh", "plane"})->Unit(benchmark::kMicrosecond);

// Shares its cases and counters with BM_SliceCase, so the rows pair up by mesh and plane.
void BM_SliceCaseFloor(benchmark::State& state) {
  const int which = static_cast<int>(state.range(0));
  const engine::SliceMesh& mesh = Mesh(which);
  const engine::SlicePlane plane = PlaneFor(which, static_cast<int>(state.range(1)));
  std::vector<std::int8_t> classes(mesh.VertexCount());
  std::vector<std::uint32_t> sides[2];
  sides[0].reserve(mesh.indices.size());
  sides[1].reserve(mesh.indices.size());
  SetCutCounters(state, TimeEachCut(state, [&] {
                   ClassifyAndPartition(mesh, plane, classes, sides);
                   benchmark::DoNotOptimize(sides[0].data());
                   benchmark::DoNotOptimize(sides[1].data());
                 }));
  state.counters["triangles"] = static_cast<double>(mesh.TriangleCount());
  state.SetLabel(kNames[which]);
}
BENCHMARK(BM_SliceCaseFloor)->Apply(AddCases)->ArgNames({"mesh", "plane"})->Unit(benchmark::kMicrosecond);

}  // namespace

namespace slice_bench {

// These functions let other benchmarks reach the meshes and planes kept in the unnamed namespace.
// The section benchmark picks the figure and its arms plane by index, 3 and 1, so reordering
// either list would change its input.
int CaseMeshCount() { return 4; }
const char* CaseMeshName(int mesh) { return kNames[mesh]; }
const engine::SliceMesh& CaseMesh(int mesh) { return Mesh(mesh); }
int CasePlaneCount(int mesh) { return PlaneCount(mesh); }
engine::SlicePlane CasePlane(int mesh, int plane) { return PlaneFor(mesh, plane); }

}  // namespace slice_bench
