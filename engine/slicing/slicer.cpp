#include "engine/slicing/slicer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>
#include <span>
#include <string>

#include "engine/core/log.h"
#include "engine/slicing/bone_weights.h"
#include "engine/slicing/vertex_runs.h"

namespace engine {

namespace {

constexpr std::uint32_t kNone = 0xFFFFFFFFu;
constexpr int kFront = 0;
constexpr int kBack = 1;
// Side ranks keep two bits for the class.
constexpr std::size_t kMaxVertices = std::size_t{1} << 30;


// Sizes every attribute array the source has to `count` and empties the
// others. Arrays are not cleared first: what a reused mesh held is
// overwritten, and only growth costs a fill.
void Shape(SliceMesh& out, const SliceMesh& in, std::size_t count) {
  out.positions.resize(count);
  out.positionIds.resize(count);
  out.normals.resize(in.HasNormals() ? count : 0);
  out.uvs.resize(in.HasUvs() ? count : 0);
  out.colours.resize(in.HasColours() ? count : 0);
  out.boneIndices.resize(in.HasBones() ? count : 0);
  out.boneWeights.resize(in.HasBones() ? count : 0);
  out.SetOnePart();
}

// out[k] = source[from[k]] for the first `count` entries, then `tail`
// after them.
template <class T>
void Gather(const std::vector<T>& source, const std::uint32_t* from, std::size_t count, const std::vector<T>& tail,
            std::vector<T>& out) {
  if (source.empty()) {
    out.clear();
    return;
  }
  out.resize(count + tail.size());
  T* to = out.data();
  const T* values = source.data();
  for (std::size_t k = 0; k < count; ++k) to[k] = values[from[k]];
  std::copy(tail.begin(), tail.end(), to + count);
}

template <class T>
void CopySpan(const std::vector<T>& source, std::size_t first, std::size_t count, std::vector<T>& out) {
  if (!source.empty()) std::copy_n(source.data() + first, count, out.data());
}

class Cutter {
 public:
  Cutter(const SliceMesh& mesh, glm::vec3 normal, float distance, const SliceOptions& options, SliceArena& arena)
      : in_(mesh), normal_(normal), distance_(distance), options_(options), a_(arena) {}

  SliceOutcome Run(SliceResult& result);
  int Repairs() const { return repairs_; }

 private:
  bool Classify();
  void CopyWhole(int side);
  void SplitSides();
  void FindCutSpans();
  void WholeParts(int side, SliceResult& result);
  template <bool kParts>
  void WholeTriangles();
  void ClipTriangle(std::size_t triangle);
  std::uint32_t SideVertex(int side, std::uint32_t vertex);
  std::uint32_t SplitVertex(std::uint32_t i, std::uint32_t j);
  std::uint32_t SideSize(int side) const { return static_cast<std::uint32_t>(a_.sides[side].positionIds.size()); }
  void Push(int side, const SliceVertex& v, std::uint32_t id);
  SliceVertex Read(const SliceMesh& mesh, std::uint32_t vertex) const;
  SliceVertex ReadSide(int side, std::uint32_t vertex) const;
  glm::vec3 SidePosition(int side, std::uint32_t vertex) const;
  void AddTriangle(int side, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint16_t material);
  void Materialise(int side);
  bool PartsArePieces(int side, SliceOutcome outcome);
  void Connect(int side);
  std::uint32_t Root(std::uint32_t id);
  std::uint32_t PartOfId(std::uint32_t id) const;
  std::uint32_t Group(std::uint32_t id, bool byParts) { return byParts ? PartOfId(id) : Root(id); }
  float Cap(int side, bool byParts);
  void Pieces(int side, bool byParts, SliceResult& result);
  void Distribute(int side, bool byParts, std::uint32_t pieceCount, SliceResult& result);
  void DistributeParts(int side, SliceResult& result);
  const std::uint32_t* OrderOffsets(std::size_t pieceCount);
  SlicePiece& NewPiece(SliceResult& result, int side);

  const SliceMesh& in_;
  const glm::vec3 normal_;
  const float distance_;
  const SliceOptions& options_;
  SliceArena& a_;
  std::span<const std::uint32_t> OnPlane() const { return {a_.onPlane.data(), onPlaneCount_}; }

  std::uint32_t idCount_ = 0;  // source position ids, then one per split position
  std::uint32_t onPlaneCount_ = 0;  // leading entries of a_.onPlane that are this cut's
  // Side vertices below base_ are source vertices (a_.sources names them);
  // the rest were made by the cut. A materialised side holds all of their
  // attributes itself.
  std::uint32_t base_[2] = {0, 0};
  bool materialised_[2] = {false, false};
  std::size_t triangles_[2] = {0, 0};  // in a_.sideIndices
  std::size_t whole_[2] = {0, 0};      // leading side triangles, the whole ones
  std::size_t parted_[2] = {0, 0};     // leading side triangles whose part is in a_.sideParts
  int positive_ = 0, negative_ = 0;
  int repairs_ = 0;
  int sideRepairs_ = 0;  // of the side being capped
};

// Four vertices' coordinates side by side are three vectors of four floats.
using Floats = float __attribute__((vector_size(16)));
static_assert(sizeof(glm::vec3) == 3 * sizeof(float));

// The largest extent of the positions, four vertices at a time, so no step
// waits on the one before. NaN never wins a comparison: the distances catch it.
float LargestExtent(const std::vector<glm::vec3>& positions) {
  const float* flat = reinterpret_cast<const float*>(positions.data());
  const std::size_t n = positions.size();
  Floats lo[3], hi[3];
  for (int k = 0; k < 3; ++k) {
    lo[k] = Floats{} + INFINITY;
    hi[k] = Floats{} - INFINITY;
  }
  std::size_t i = 0;
  for (; i + 4 <= n; i += 4, flat += 12) {
    for (int k = 0; k < 3; ++k) {
      Floats x;
      std::memcpy(&x, flat + 4 * k, sizeof x);
      lo[k] = x < lo[k] ? x : lo[k];
      hi[k] = x > hi[k] ? x : hi[k];
    }
  }
  float low[12], high[12];
  std::memcpy(low, lo, sizeof low);
  std::memcpy(high, hi, sizeof high);
  for (; i < n; ++i, flat += 3) {
    for (int k = 0; k < 3; ++k) {
      low[k] = std::min(low[k], flat[k]);
      high[k] = std::max(high[k], flat[k]);
    }
  }
  float extent = 0.0f;
  for (int axis = 0; axis < 3; ++axis) {
    for (int k = axis + 3; k < 12; k += 3) {
      low[axis] = std::min(low[axis], low[k]);
      high[axis] = std::max(high[axis], high[k]);
    }
    extent = std::max(extent, high[axis] - low[axis]);
  }
  return extent;
}

// dist[i] = normal . positions[i] - distance, four vertices at a time: the
// normal's coordinates in the same rotation as theirs, products summed in
// threes. The last few go through the same steps, padded, so a position
// gets the same distance wherever it sits.
void SignedDistances(const glm::vec3* positions, std::size_t n, glm::vec3 normal, float distance, float* dist) {
  const Floats weights[3] = {{normal.x, normal.y, normal.z, normal.x},
                             {normal.y, normal.z, normal.x, normal.y},
                             {normal.z, normal.x, normal.y, normal.z}};
  auto four = [&](const float* flat, float* out) {
    Floats p[3];
    std::memcpy(p, flat, sizeof p);
    for (int k = 0; k < 3; ++k) p[k] *= weights[k];
    out[0] = p[0][0] + p[0][1] + p[0][2] - distance;
    out[1] = p[0][3] + p[1][0] + p[1][1] - distance;
    out[2] = p[1][2] + p[1][3] + p[2][0] - distance;
    out[3] = p[2][1] + p[2][2] + p[2][3] - distance;
  };
  const float* flat = reinterpret_cast<const float*>(positions);
  std::size_t i = 0;
  for (; i + 4 <= n; i += 4) four(flat + 3 * i, dist + i);
  if (i < n) {
    float padded[12] = {}, out[4];
    std::memcpy(padded, flat + 3 * i, 3 * (n - i) * sizeof(float));
    four(padded, out);
    std::copy(out, out + (n - i), dist + i);
  }
}

bool Cutter::Classify() {
  const std::size_t n = in_.VertexCount();
  const float tolerance = options_.relativeTolerance * LargestExtent(in_.positions);
  if (!std::isfinite(tolerance)) return false;
  a_.distances.resize(n);
  a_.classes.resize(n);
  // Locals and raw pointers throughout: the stores below may alias
  // anything, and members would be reloaded every step.
  float* dist = a_.distances.data();
  const glm::vec3* positions = in_.positions.data();
  const glm::vec3 normal = normal_;
  const float distance = distance_;
  SignedDistances(positions, n, normal, distance, dist);

  // Per part span when the mesh has them, else the mesh as one stretch.
  const std::size_t spans = in_.partSpans.size();
  a_.spanSides.resize(spans);
  std::int8_t* cls = a_.classes.data();
  if (a_.onPlane.size() < n) a_.onPlane.resize(n);  // kept at size: only the count changes
  std::uint32_t* onPlane = a_.onPlane.data();
  std::uint32_t onPlaneCount = 0;
  int positive = 0, negative = 0;
  int nan = 0;
  for (std::size_t s = 0; s < std::max<std::size_t>(spans, 1); ++s) {
    const std::size_t first = spans ? in_.partSpans[s].firstVertex : 0;
    const std::size_t last = spans ? first + in_.partSpans[s].vertexCount : n;
    int front = 0, back = 0;
    for (std::size_t i = first; i < last; ++i) {
      const bool isFront = dist[i] > tolerance, isBack = dist[i] < -tolerance;
      cls[i] = static_cast<std::int8_t>(isFront - isBack);
      front += isFront;
      back += isBack;
      nan |= dist[i] != dist[i];
    }
    const int count = static_cast<int>(last - first);
    if (spans) a_.spanSides[s] = static_cast<std::int8_t>((front == count) - (back == count));
    if (front + back != count) {
      for (std::size_t i = first; i < last; ++i) {
        onPlane[onPlaneCount] = static_cast<std::uint32_t>(i);
        onPlaneCount += cls[i] == 0;
      }
    }
    positive += front;
    negative += back;
  }
  if (nan) return false;
  positive_ = positive;
  negative_ = negative;
  onPlaneCount_ = onPlaneCount;
  return true;
}

SliceVertex Cutter::Read(const SliceMesh& mesh, std::uint32_t v) const {
  SliceVertex out{mesh.positions[v], glm::vec3(0.0f), glm::vec2(0.0f), glm::vec4(1.0f), glm::u16vec4(0),
                 glm::vec4(0.0f)};
  if (in_.HasNormals()) out.normal = mesh.normals[v];
  if (in_.HasUvs()) out.uv = mesh.uvs[v];
  if (in_.HasColours()) out.colour = mesh.colours[v];
  if (in_.HasBones()) {
    out.bones = mesh.boneIndices[v];
    out.weights = mesh.boneWeights[v];
  }
  return out;
}

glm::vec3 Cutter::SidePosition(int side, std::uint32_t v) const {
  if (materialised_[side]) return a_.sides[side].positions[v];
  return v < base_[side] ? in_.positions[a_.sources[side][v]] : a_.made[side][v - base_[side]].position;
}

SliceVertex Cutter::ReadSide(int side, std::uint32_t v) const {
  if (materialised_[side]) return Read(a_.sides[side], v);
  return v < base_[side] ? Read(in_, a_.sources[side][v]) : a_.made[side][v - base_[side]];
}

// Caps and splits are made before a side is materialised, so made vertices
// always go to `made`.
void Cutter::Push(int side, const SliceVertex& v, std::uint32_t id) {
  a_.sides[side].positionIds.push_back(id);
  a_.made[side].push_back(v);
}

void Cutter::AddTriangle(int side, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint16_t material) {
  const std::size_t t = triangles_[side]++;
  std::vector<std::uint16_t>& materials = a_.sideMaterials[side];
  if (t >= materials.size()) {
    materials.resize(2 * t + 64);
    a_.sideIndices[side].resize(3 * materials.size());
  }
  std::uint32_t* out = &a_.sideIndices[side][3 * t];
  out[0] = a;
  out[1] = b;
  out[2] = c;
  materials[t] = material;
}

void Cutter::CopyWhole(int side) {
  SliceMesh& out = a_.sides[side];
  out = in_;  // copy-assignment reuses the side's capacity
  out.positionIds.resize(in_.VertexCount());
  for (std::uint32_t v = 0; v < in_.VertexCount(); ++v) out.positionIds[v] = in_.PositionId(v);
  materialised_[side] = true;
  parted_[side] = 0;
  base_[side] = static_cast<std::uint32_t>(in_.VertexCount());
  triangles_[side] = in_.TriangleCount();
  if (a_.sideMaterials[side].size() < in_.TriangleCount()) {
    a_.sideMaterials[side].resize(in_.TriangleCount());
    a_.sideIndices[side].resize(in_.indices.size());
  }
  std::copy(in_.indices.begin(), in_.indices.end(), a_.sideIndices[side].begin());
  std::copy(in_.materials.begin(), in_.materials.end(), a_.sideMaterials[side].begin());
}

// Fills in the side's own attribute arrays: its source vertices, then the
// ones the cut made.
void Cutter::Materialise(int side) {
  if (materialised_[side]) return;
  SliceMesh& out = a_.sides[side];
  const std::vector<SliceVertex>& made = a_.made[side];
  a_.runs.clear();
  AppendRuns(a_.sources[side].data(), base_[side], a_.runs);
  if (!made.empty()) a_.runs.push_back({kMadeVertex, static_cast<std::uint32_t>(made.size())});
  Shape(out, in_, SideSize(side));
  CopyAttributes(in_, made, a_.runs, out);
  materialised_[side] = true;
}

std::uint32_t Cutter::SideVertex(int side, std::uint32_t v) {
  if (a_.classes[v] != 0) return a_.ranks[v] >> 2;
  std::uint32_t& slot = a_.remap[side][v];
  if (slot == kNone) {
    slot = SideSize(side);
    Push(side, Read(in_, v), in_.PositionId(v));
  }
  return slot;
}

std::uint32_t Cutter::SplitVertex(std::uint32_t i, std::uint32_t j) {
  const auto next = static_cast<std::uint32_t>(a_.splits.size());
  const std::uint32_t found = a_.splitOfEdge.FindOrInsert(EdgeKeyTable::Key(i, j), next);
  if (found != next) return found;

  // Always interpolate from the front end: the two triangles of an edge (and
  // seam copies of it) then get bit-identical split points.
  const std::uint32_t p = a_.classes[i] > 0 ? i : j;
  const std::uint32_t q = p == i ? j : i;
  const float dp = a_.distances[p], dq = a_.distances[q];
  const float t = dp / (dp - dq);
  SliceVertex v = Read(in_, p);
  const SliceVertex w = Read(in_, q);
  v.position += t * (w.position - v.position);
  // Ends that agree (a flat face, a rigid part) keep what they share.
  if (in_.HasNormals() && v.normal != w.normal) {
    const glm::vec3 blended = v.normal + t * (w.normal - v.normal);
    const float length = glm::length(blended);
    if (length > 1e-12f) v.normal = blended / length;
  }
  v.uv += t * (w.uv - v.uv);
  v.colour += t * (w.colour - v.colour);
  if (in_.HasBones() && v.bones == w.bones) {
    v.weights += t * (w.weights - v.weights);  // the same bones: their weights still sum to one
  } else if (in_.HasBones()) {
    const BoneInfluence blend = BlendBoneInfluence(v.bones, v.weights, w.bones, w.weights, t);
    v.bones = blend.bones;
    v.weights = blend.weights;
  }
  const std::uint32_t id = a_.idOfEdge.FindOrInsert(EdgeKeyTable::Key(in_.PositionId(p), in_.PositionId(q)), idCount_);
  if (id == idCount_) {
    ++idCount_;
    a_.splitIdParts.push_back(in_.PartId(p));
  }
  const glm::uvec2 vertices(SideSize(kFront), SideSize(kBack));
  Push(kFront, v, id);
  Push(kBack, v, id);
  a_.splits.push_back(vertices);
  return next;
}

void Cutter::SplitSides() {
  const std::size_t n = in_.VertexCount();
  a_.ranks.resize(n);
  for (int side : {kFront, kBack}) {
    a_.remap[side].resize(n);
    for (std::uint32_t v : OnPlane()) a_.remap[side][v] = kNone;
    a_.sources[side].resize(n + 1);  // one spare, written past the last
    a_.segments[side].clear();
    a_.made[side].clear();
    materialised_[side] = false;
  }
  a_.splits.clear();
  a_.splitIdParts.clear();
  a_.clipped.clear();
  a_.splitOfEdge.Reset();
  a_.idOfEdge.Reset();
  FindCutSpans();

  std::uint32_t counts[2] = {0, 0};
  const std::int8_t* cls = a_.classes.data();
  std::uint32_t* ranks = a_.ranks.data();
  std::uint32_t* fromFront = a_.sources[kFront].data();
  std::uint32_t* fromBack = a_.sources[kBack].data();
  for (SliceArena::CutSpan& cut : a_.cutSpans) {
    cut.firstSideVertex[kFront] = counts[kFront];
    cut.firstSideVertex[kBack] = counts[kBack];
    const PartSpan& span = cut.span;
    for (std::uint32_t i = span.firstVertex; i < span.firstVertex + span.vertexCount; ++i) {
      const bool front = cls[i] > 0, back = cls[i] < 0;
      ranks[i] = ((front ? counts[kFront] : counts[kBack]) << 2) | std::uint32_t(cls[i] + 1);  // the rank means nothing on the plane
      fromFront[counts[kFront]] = i;
      fromBack[counts[kBack]] = i;
      counts[kFront] += front;
      counts[kBack] += back;
    }
  }
  for (int side : {kFront, kBack}) {
    base_[side] = counts[side];
    std::vector<std::uint32_t>& ids = a_.sides[side].positionIds;
    ids.clear();
    if (in_.positionIds.empty()) {
      ids.insert(ids.end(), a_.sources[side].begin(), a_.sources[side].begin() + counts[side]);
    } else {
      Gather(in_.positionIds, a_.sources[side].data(), counts[side], {}, ids);
    }
    // Room for every whole triangle; the crossing ones are added after.
    if (a_.sideMaterials[side].size() < in_.TriangleCount()) {
      a_.sideMaterials[side].resize(in_.TriangleCount());
      a_.sideIndices[side].resize(in_.indices.size());
    }
  }

  // With spans a whole triangle's part is known from where it lies.
  const bool parted = in_.partCount > 1 && in_.partSpans.empty();
  if (parted) {
    for (int side : {kFront, kBack}) {
      if (a_.sideParts[side].size() < in_.TriangleCount()) a_.sideParts[side].resize(in_.TriangleCount());
    }
    WholeTriangles<true>();
  } else {
    WholeTriangles<false>();
  }
  for (int side : {kFront, kBack}) {
    whole_[side] = triangles_[side];
    parted_[side] = parted ? triangles_[side] : 0;
  }
  for (std::uint32_t t : a_.clipped) ClipTriangle(t);
}

// The stretches of the source the cut walks: the parts it cuts, or the whole
// mesh when where its parts lie is not known.
void Cutter::FindCutSpans() {
  a_.cutSpans.clear();
  if (in_.partSpans.empty()) {
    const PartSpan all{0, static_cast<std::uint32_t>(in_.VertexCount()), 0,
                       static_cast<std::uint32_t>(in_.TriangleCount())};
    a_.cutSpans.push_back({all, kNone, {0, 0}, {0, 0}});
    return;
  }
  a_.cutOfPart.assign(in_.partCount, kNone);
  for (std::uint32_t p = 0; p < in_.partCount; ++p) {
    if (a_.spanSides[p] != 0) continue;
    a_.cutOfPart[p] = static_cast<std::uint32_t>(a_.cutSpans.size());
    a_.cutSpans.push_back({in_.partSpans[p], p, {0, 0}, {0, 0}});
  }
}

// Each part the plane misses goes to its side as a piece of its own, in
// block copies of the source.
void Cutter::WholeParts(int side, SliceResult& result) {
  const std::int8_t wanted = side == kFront ? 1 : -1;
  for (std::size_t p = 0; p < in_.partSpans.size(); ++p) {
    const PartSpan& span = in_.partSpans[p];
    if (a_.spanSides[p] != wanted || span.triangleCount == 0) continue;  // loose vertices make no piece
    const std::uint32_t first = span.firstVertex, count = span.vertexCount;
    SliceMesh& out = NewPiece(result, side).mesh;
    Shape(out, in_, count);
    CopySpan(in_.positions, first, count, out.positions);
    CopySpan(in_.normals, first, count, out.normals);
    CopySpan(in_.uvs, first, count, out.uvs);
    CopySpan(in_.colours, first, count, out.colours);
    CopySpan(in_.boneIndices, first, count, out.boneIndices);
    CopySpan(in_.boneWeights, first, count, out.boneWeights);
    std::uint32_t* ids = out.positionIds.data();
    if (in_.positionIds.empty()) {
      std::iota(ids, ids + count, 0u);
    } else {
      const std::uint32_t* from = in_.positionIds.data() + first;
      for (std::uint32_t v = 0; v < count; ++v) {
        const std::uint32_t id = from[v] - first;
        ids[v] = id < count ? id : v;  // ids that lie must not index out of the piece
      }
    }
    const std::size_t corners = 3 * std::size_t(span.triangleCount);
    out.indices.resize(corners);
    const std::uint32_t* indices = in_.indices.data() + 3 * std::size_t(span.firstTriangle);
    for (std::size_t c = 0; c < corners; ++c) out.indices[c] = indices[c] - first;
    out.materials.assign(in_.materials.begin() + span.firstTriangle,
                         in_.materials.begin() + span.firstTriangle + span.triangleCount);
  }
}

// Every triangle is written to its side's next slot and only counted when
// whole there, so the loop does not branch on the side; a crossing one is
// overwritten by the next and clipped after. The counts stay in registers:
// through memory they would chain every step to the last. With parts known,
// each whole triangle's part is noted on the way, where its corner is at hand.
// A corner's class comes with its rank, in the same load.
template <bool kParts>
void Cutter::WholeTriangles() {
  const std::uint32_t* ranks = a_.ranks.data();
  const std::uint32_t* indices = in_.indices.data();
  const std::uint16_t* materials = in_.materials.data();
  const std::uint32_t* partIds = in_.partIds.data();
  std::uint32_t* const frontIndices = a_.sideIndices[kFront].data();
  std::uint32_t* const backIndices = a_.sideIndices[kBack].data();
  std::uint16_t* const frontMaterials = a_.sideMaterials[kFront].data();
  std::uint16_t* const backMaterials = a_.sideMaterials[kBack].data();
  std::uint32_t* const frontParts = a_.sideParts[kFront].data();
  std::uint32_t* const backParts = a_.sideParts[kBack].data();
  std::size_t front = 0, back = 0;
  for (SliceArena::CutSpan& cut : a_.cutSpans) {
    cut.firstSideTriangle[kFront] = static_cast<std::uint32_t>(front);
    cut.firstSideTriangle[kBack] = static_cast<std::uint32_t>(back);
    const PartSpan& span = cut.span;
    for (std::size_t t = span.firstTriangle; t < span.firstTriangle + span.triangleCount; ++t) {
      const std::uint32_t i0 = indices[3 * t], i1 = indices[3 * t + 1], i2 = indices[3 * t + 2];
      const std::uint32_t r0 = ranks[i0], r1 = ranks[i1], r2 = ranks[i2];
      const int sum = int((r0 & 3) + (r1 & 3) + (r2 & 3)) - 3;
      const bool toBack = sum < 0;
      const bool whole = sum == 3 || sum == -3;
      const std::size_t at = toBack ? back : front;
      std::uint32_t* out = (toBack ? backIndices : frontIndices) + 3 * at;
      out[0] = r0 >> 2;
      out[1] = r1 >> 2;
      out[2] = r2 >> 2;
      (toBack ? backMaterials : frontMaterials)[at] = materials[t];
      if constexpr (kParts) (toBack ? backParts : frontParts)[at] = partIds[i0];
      back += whole & toBack;
      front += whole & !toBack;
      if (!whole) a_.clipped.push_back(static_cast<std::uint32_t>(t));
    }
  }
  triangles_[kFront] = front;
  triangles_[kBack] = back;
}

void Cutter::ClipTriangle(std::size_t t) {
  const std::uint32_t* v = &in_.indices[3 * t];
  const std::int8_t k[3] = {a_.classes[v[0]], a_.classes[v[1]], a_.classes[v[2]]};

  // Corners of the triangle's part on each side: a source vertex or a split.
  struct Corner {
    std::uint32_t ref;
    bool split;
  };
  Corner poly[2][4];
  int count[2] = {0, 0};
  if (k[0] == 0 && k[1] == 0 && k[2] == 0) {
    // A face in the plane belongs to the side its back faces: it is that
    // side's surface there, and the other side's cap covers it.
    const glm::vec3& a = in_.positions[v[0]];
    const float facing = glm::dot(glm::cross(in_.positions[v[1]] - a, in_.positions[v[2]] - a), normal_);
    const int side = facing > 0.0f ? kBack : kFront;
    for (int c = 0; c < 3; ++c) poly[side][count[side]++] = {v[c], false};
  } else {
    for (int c = 0; c < 3; ++c) {
      const int d = (c + 1) % 3;
      if (k[c] >= 0) poly[kFront][count[kFront]++] = {v[c], false};
      if (k[c] <= 0) poly[kBack][count[kBack]++] = {v[c], false};
      if (k[c] * k[d] < 0) {
        const std::uint32_t split = SplitVertex(v[c], v[d]);
        poly[kFront][count[kFront]++] = {split, true};
        poly[kBack][count[kBack]++] = {split, true};
      }
    }
  }

  for (int side : {kFront, kBack}) {
    if (count[side] < 3) continue;
    std::uint32_t out[4];
    bool onPlane[4];
    for (int c = 0; c < count[side]; ++c) {
      const Corner& corner = poly[side][c];
      out[c] = corner.split ? a_.splits[corner.ref][side] : SideVertex(side, corner.ref);
      onPlane[c] = corner.split || a_.classes[corner.ref] == 0;
    }
    const SliceMesh& mesh = a_.sides[side];
    // A triangle's part on one side is convex, so a fan is enough.
    for (int c = 1; c + 1 < count[side]; ++c) AddTriangle(side, out[0], out[c], out[c + 1], in_.materials[t]);
    for (int c = 0; c < count[side]; ++c) {
      const int d = c + 1 == count[side] ? 0 : c + 1;
      if (onPlane[c] && onPlane[d]) {
        a_.segments[side].push_back({out[c], out[d], mesh.positionIds[out[c]], mesh.positionIds[out[d]]});
      }
    }
  }
}

std::uint32_t Cutter::Root(std::uint32_t x) {
  std::vector<std::uint32_t>& parent = a_.parents;
  while (parent[x] != x) x = parent[x] = parent[parent[x]];
  return x;
}

std::uint32_t Cutter::PartOfId(std::uint32_t id) const {
  const auto sourceIds = static_cast<std::uint32_t>(in_.VertexCount());
  return id < sourceIds ? in_.PartId(id) : a_.splitIdParts[id - sourceIds];
}

// A side's pieces are the input's parts on it when each part crosses the
// plane in at most one clean loop: every piece of a cut closed part holds a
// loop of its own, or touches one at a vertex on the plane. A piece that
// only touches the plane elsewhere could hang on by a vertex alone, and
// anything less certain is walked.
bool Cutter::PartsArePieces(int side, SliceOutcome outcome) {
  if (in_.partCount == 0 || sideRepairs_ > 0 || a_.loops.DroppedLoops() > 0) return false;
  if (outcome != SliceOutcome::Cut) return true;  // the side is the whole mesh
  const SliceMesh& mesh = a_.sides[side];
  const std::vector<std::uint32_t>& corners = a_.loops.Corners();
  if (onPlaneCount_ > 0) {
    const std::size_t n = in_.VertexCount();
    if (a_.onLoop.size() < n) a_.onLoop.resize(n, 0);  // zero at rest
    for (std::uint32_t c : corners) {
      if (mesh.positionIds[c] < n) a_.onLoop[mesh.positionIds[c]] = 1;
    }
    bool loose = false;
    for (std::uint32_t v : OnPlane()) {
      loose |= a_.remap[side][v] != kNone && !a_.onLoop[in_.PositionId(v)];
    }
    for (std::uint32_t c : corners) {
      if (mesh.positionIds[c] < n) a_.onLoop[mesh.positionIds[c]] = 0;
    }
    if (loose) return false;
  }
  const std::size_t loopCount = a_.loops.LoopCount();
  if (in_.partCount == 1) return loopCount <= 1;
  a_.loopsOfPart.assign(in_.partCount, 0);
  for (std::size_t loop = 0; loop < loopCount; ++loop) {
    if (++a_.loopsOfPart[PartOfId(mesh.positionIds[corners[a_.loops.Offsets()[loop]]])] > 1) return false;
  }
  return true;
}

// Union-find over position ids: a side's pieces are its connected parts.
void Cutter::Connect(int side) {
  const SliceMesh& mesh = a_.sides[side];
  a_.parents.resize(idCount_);
  std::iota(a_.parents.begin(), a_.parents.end(), 0u);
  const std::uint32_t* ids = mesh.positionIds.data();
  const std::uint32_t* corner = a_.sideIndices[side].data();
  for (std::size_t t = 0; t < triangles_[side]; ++t, corner += 3) {
    std::uint32_t x = Root(ids[corner[0]]);
    for (int k = 1; k < 3; ++k) {
      std::uint32_t y = Root(ids[corner[k]]);
      if (x == y) continue;
      if (x < y) std::swap(x, y);
      a_.parents[x] = y;
      x = y;
    }
  }
}

float Cutter::Cap(int side, bool byParts) {
  SliceMesh& mesh = a_.sides[side];
  const std::size_t loopCount = a_.loops.LoopCount();
  if (loopCount == 0) return 0.0f;

  // Loops of different pieces may overlap (bodies made of overlapping
  // parts), so each piece's loops are nested and capped on their own.
  const std::vector<std::uint32_t>& loopCorners = a_.loops.Corners();
  const std::vector<std::uint32_t>& loopOffsets = a_.loops.Offsets();
  a_.loopOrder.resize(loopCount);
  a_.loopGroups.resize(loopCount);
  for (std::uint32_t loop = 0; loop < loopCount; ++loop) {
    a_.loopOrder[loop] = loop;
    a_.loopGroups[loop] = Group(mesh.positionIds[loopCorners[loopOffsets[loop]]], byParts);
  }
  std::sort(a_.loopOrder.begin(), a_.loopOrder.end(), [&](std::uint32_t x, std::uint32_t y) {
    return a_.loopGroups[x] != a_.loopGroups[y] ? a_.loopGroups[x] < a_.loopGroups[y] : x < y;
  });
  std::vector<std::uint32_t>& corners = a_.capCorners;
  std::vector<std::uint32_t>& offsets = a_.capOffsets;
  corners.clear();
  offsets.assign(1, 0);
  for (std::uint32_t loop : a_.loopOrder) {
    corners.insert(corners.end(), loopCorners.begin() + loopOffsets[loop], loopCorners.begin() + loopOffsets[loop + 1]);
    offsets.push_back(static_cast<std::uint32_t>(corners.size()));
  }

  // u x v = n. In the frame (u, +-v) the side's boundary loops run
  // counter-clockwise around the solid; its cap runs the other way.
  const glm::vec3 helper = std::abs(normal_.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
  const glm::vec3 u = glm::normalize(glm::cross(helper, normal_));
  const glm::vec3 v = glm::cross(normal_, u);
  const float flip = side == kFront ? 1.0f : -1.0f;
  a_.capPoints.resize(corners.size());
  for (std::size_t c = 0; c < corners.size(); ++c) {
    const glm::vec3 p = SidePosition(side, corners[c]);
    a_.capPoints[c] = glm::vec2(glm::dot(p, u), flip * glm::dot(p, v));
  }
  a_.capTriangles.clear();
  const std::span<const std::uint32_t> allOffsets(offsets);
  for (std::size_t first = 0; first < loopCount;) {
    std::size_t last = first + 1;
    while (last < loopCount && a_.loopGroups[a_.loopOrder[last]] == a_.loopGroups[a_.loopOrder[first]]) ++last;
    repairs_ += a_.triangulator.Triangulate(a_.capPoints, allOffsets.subspan(first, last - first + 1), a_.capTriangles);
    first = last;
  }

  const glm::vec3 capNormal = side == kFront ? -normal_ : normal_;
  a_.capVertices.resize(corners.size());
  for (std::size_t c = 0; c < corners.size(); ++c) {
    SliceVertex vertex = ReadSide(side, corners[c]);
    vertex.normal = capNormal;
    vertex.uv = options_.capUvScale * glm::vec2(glm::dot(vertex.position, u), glm::dot(vertex.position, v));
    a_.capVertices[c] = SideSize(side);
    Push(side, vertex, mesh.positionIds[corners[c]]);
  }
  float area = 0.0f;
  for (std::size_t t = 0; t < a_.capTriangles.size(); t += 3) {
    const std::uint32_t* c = &a_.capTriangles[t];
    const glm::vec2 p = a_.capPoints[c[0]], q = a_.capPoints[c[1]], r = a_.capPoints[c[2]];
    area += 0.5f * std::abs((q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x));
    AddTriangle(side, a_.capVertices[c[0]], a_.capVertices[c[2]], a_.capVertices[c[1]], options_.capMaterial);
  }
  return area;
}

SlicePiece& Cutter::NewPiece(SliceResult& result, int side) {
  SlicePiece& piece = result.pieces.emplace_back();
  piece.side = side == kFront ? SliceSide::Front : SliceSide::Back;
  if (!a_.spareMeshes.empty()) {
    std::swap(piece.mesh, a_.spareMeshes.back());
    a_.spareMeshes.pop_back();
  }
  return piece;
}

void Cutter::Pieces(int side, bool byParts, SliceResult& result) {
  SliceMesh& mesh = a_.sides[side];
  const std::size_t triangles = triangles_[side];
  if (triangles == 0) return;
  if (byParts && !in_.partSpans.empty() && !materialised_[side]) return DistributeParts(side, result);
  const std::uint32_t* ids = mesh.positionIds.data();
  const std::uint32_t* indices = a_.sideIndices[side].data();
  std::uint32_t pieceCount = 1;
  if (!byParts || in_.partCount > 1) {
    a_.pieceOfGroup.assign(byParts ? in_.partCount : idCount_, kNone);
    a_.trianglePieces.resize(triangles);
    a_.pieceSizes.clear();
    pieceCount = 0;
    const std::size_t parted = byParts ? parted_[side] : 0;
    const std::uint32_t* parts = a_.sideParts[side].data();
    std::uint32_t* pieceOfGroup = a_.pieceOfGroup.data();
    std::uint32_t* trianglePieces = a_.trianglePieces.data();
    // A piece's triangles mostly come in runs: counted in a register, a run
    // does not wait on the count in memory at every step.
    std::uint32_t current = 0, run = 0;
    std::uint32_t group = kNone, piece = kNone;
    for (std::size_t t = 0; t < triangles; ++t) {
      const std::uint32_t next = t < parted ? parts[t] : Group(ids[indices[3 * t]], byParts);
      if (next != group) {
        group = next;
        std::uint32_t& slot = pieceOfGroup[group];
        if (slot == kNone) {
          slot = pieceCount++;
          a_.pieceSizes.emplace_back(0u, 0u);
        }
        piece = slot;
        if (piece != current) {
          if (run > 0) a_.pieceSizes[current].y += run;
          current = piece;
          run = 0;
        }
      }
      ++run;
      trianglePieces[t] = piece;
    }
    if (run > 0) a_.pieceSizes[current].y += run;
  }
  if (pieceCount > 1) {
    Distribute(side, byParts, pieceCount, result);
    return;
  }

  // One piece: the side itself, with its ids made local.
  const std::uint32_t ranked = materialised_[side] ? 0 : base_[side];  // source vertices with a rank
  Materialise(side);
  mesh.indices.assign(indices, indices + 3 * triangles);
  mesh.materials.assign(a_.sideMaterials[side].data(), a_.sideMaterials[side].data() + triangles);
  a_.localIds.assign(idCount_, kNone);
  SlicePiece& piece = NewPiece(result, side);
  std::swap(piece.mesh, mesh);
  piece.mesh.SetOnePart();
  std::uint32_t* local = a_.localIds.data();
  std::uint32_t* pieceIds = piece.mesh.positionIds.data();
  // A source vertex's position id names the lowest source vertex there,
  // which is on this side too: its rank is the local id.
  const std::uint32_t* ranks = a_.ranks.data();
  for (std::uint32_t v = 0; v < ranked; ++v) {
    const std::uint32_t at = ranks[pieceIds[v]] >> 2;
    pieceIds[v] = at < ranked ? at : v;  // ids that lie must not index out of the piece
  }
  for (std::uint32_t v = ranked; v < piece.mesh.VertexCount(); ++v) {
    std::uint32_t& first = local[pieceIds[v]];
    if (first == kNone) first = v;
    pieceIds[v] = first;
  }
}

// Where each piece's vertices start in a_.vertexOrder, from the vertex
// counts in a_.pieceSizes; the order is sized for them all.
const std::uint32_t* Cutter::OrderOffsets(std::size_t pieceCount) {
  a_.orderOffsets.resize(pieceCount + 1);
  std::uint32_t* offsets = a_.orderOffsets.data();
  offsets[0] = 0;
  for (std::size_t p = 0; p < pieceCount; ++p) offsets[p + 1] = offsets[p] + a_.pieceSizes[p].x;
  if (a_.vertexOrder.size() < offsets[pieceCount]) a_.vertexOrder.resize(offsets[pieceCount]);
  return offsets;
}

// Sorts the side's vertices and triangles into their pieces. Vertices keep
// the side's order, which is the source's, so what a piece holds of an
// untouched stretch of the source stays one run; each piece's arrays are
// sized up front and filled one attribute at a time, in block copies.
void Cutter::Distribute(int side, bool byParts, std::uint32_t pieceCount, SliceResult& result) {
  const SliceMesh& mesh = a_.sides[side];
  const std::uint32_t vertices = SideSize(side);
  const std::size_t triangles = triangles_[side];
  const std::uint32_t* ids = mesh.positionIds.data();
  const std::uint32_t* indices = a_.sideIndices[side].data();
  const std::uint16_t* materials = a_.sideMaterials[side].data();
  const bool whole = materialised_[side];
  const std::uint32_t base = whole ? vertices : base_[side];
  const std::uint32_t* from = whole ? nullptr : a_.sources[side].data();
  glm::uvec2* sizes = a_.pieceSizes.data();  // triangles counted; now vertices and triangles written

  // A vertex lies in the piece of its position; one no triangle uses has none.
  a_.pieceVertices.resize(vertices);
  std::uint32_t* pieceVertices = a_.pieceVertices.data();
  const std::uint32_t* pieceOfGroup = a_.pieceOfGroup.data();
  for (std::uint32_t p = 0; p < pieceCount; ++p) sizes[p].x = 0;
  // Pieces come in runs of vertices: counted in a register, a run does not
  // wait on the count in memory at every step.
  std::uint32_t current = kNone, run = 0;
  // A source vertex's part is read straight from the source, next to the last one's.
  const std::uint32_t* sourceParts = byParts && from ? in_.partIds.data() : nullptr;
  for (std::uint32_t v = 0; v < vertices; ++v) {
    const std::uint32_t group = sourceParts && v < base ? sourceParts[from[v]] : Group(ids[v], byParts);
    const std::uint32_t piece = pieceOfGroup[group];
    pieceVertices[v] = piece;
    if (piece != current) {
      if (current != kNone) sizes[current].x += run;
      current = piece;
      run = 0;
    }
    ++run;
  }
  if (current != kNone) sizes[current].x += run;

  const std::uint32_t* offsets = OrderOffsets(pieceCount);
  std::uint32_t* order = a_.vertexOrder.data();
  const std::size_t first = result.pieces.size();
  a_.pieceArrays.resize(pieceCount);
  for (std::uint32_t p = 0; p < pieceCount; ++p) {
    SliceMesh& out = NewPiece(result, side).mesh;
    Shape(out, in_, sizes[p].x);
    out.indices.resize(3 * std::size_t(sizes[p].y));
    out.materials.resize(sizes[p].y);
    a_.pieceArrays[p] = {out.indices.data(), out.materials.data(), out.positionIds.data()};
    sizes[p] = glm::uvec2(0);
  }
  const SliceArena::PieceArrays* outs = a_.pieceArrays.data();

  // The current piece's count and arrays live in registers for its run.
  a_.localIds.assign(idCount_, kNone);
  std::uint32_t* local = a_.localIds.data();
  std::uint32_t count = 0;
  std::uint32_t* pieceOrder = order;
  std::uint32_t* pieceIds = nullptr;
  current = kNone;
  for (std::uint32_t v = 0; v < vertices; ++v) {
    const std::uint32_t piece = pieceVertices[v];
    if (piece == kNone) continue;
    if (piece != current) {
      if (current != kNone) sizes[current].x = count;
      current = piece;
      count = sizes[piece].x;
      pieceOrder = order + offsets[piece];
      pieceIds = outs[piece].positionIds;
    }
    const std::uint32_t at = count++;
    pieceVertices[v] = at;
    pieceOrder[at] = v >= base ? kMadeVertex + (v - base) : from ? from[v] : v;
    // A position lies in one piece, so its first vertex there stands for it.
    std::uint32_t& firstAt = local[ids[v]];
    if (firstAt == kNone) firstAt = at;
    pieceIds[at] = firstAt;
  }
  if (current != kNone) sizes[current].x = count;

  const std::uint32_t* trianglePieces = a_.trianglePieces.data();
  current = 0;
  count = 0;
  std::uint32_t* outIndices = outs[0].indices;
  std::uint16_t* outMaterials = outs[0].materials;
  for (std::size_t t = 0; t < triangles; ++t) {
    const std::uint32_t p = trianglePieces[t];
    if (p != current) {
      sizes[current].y = count;
      current = p;
      count = sizes[p].y;
      outIndices = outs[p].indices;
      outMaterials = outs[p].materials;
    }
    std::uint32_t* out = outIndices + 3 * std::size_t(count);
    outMaterials[count++] = materials[t];
    out[0] = pieceVertices[indices[3 * t]];
    out[1] = pieceVertices[indices[3 * t + 1]];
    out[2] = pieceVertices[indices[3 * t + 2]];
  }
  sizes[current].y = count;

  const SliceMesh& source = whole ? mesh : in_;
  for (std::uint32_t p = 0; p < pieceCount; ++p) {
    a_.runs.clear();
    AppendRuns(order + offsets[p], sizes[p].x, a_.runs);
    CopyAttributes(source, a_.made[side], a_.runs, result.pieces[first + p].mesh);
  }
}

// The side's pieces when they are its cut parts and the parts' spans are
// known: each part's source vertices and whole triangles are one stretch of
// the side, so only what the cut made is sorted out one by one.
void Cutter::DistributeParts(int side, SliceResult& result) {
  const SliceMesh& mesh = a_.sides[side];
  const std::uint32_t base = base_[side], vertices = SideSize(side);
  const std::size_t whole = whole_[side], triangles = triangles_[side];
  const std::uint32_t* ids = mesh.positionIds.data();
  const std::uint32_t* indices = a_.sideIndices[side].data();
  const std::uint16_t* materials = a_.sideMaterials[side].data();
  const std::vector<SliceArena::CutSpan>& cuts = a_.cutSpans;
  const std::size_t cutCount = cuts.size();
  auto firstVertex = [&](std::size_t k) { return k < cutCount ? cuts[k].firstSideVertex[side] : base; };
  auto firstTriangle = [&](std::size_t k) {
    return k < cutCount ? std::size_t(cuts[k].firstSideTriangle[side]) : whole;
  };

  // Sizes start with each part's stretches; what the cut made is counted on.
  a_.pieceSizes.resize(cutCount);
  glm::uvec2* sizes = a_.pieceSizes.data();
  for (std::size_t k = 0; k < cutCount; ++k) {
    sizes[k] = glm::uvec2(firstVertex(k + 1) - firstVertex(k), firstTriangle(k + 1) - firstTriangle(k));
  }
  const std::uint32_t* cutOfPart = a_.cutOfPart.data();
  a_.pieceVertices.resize(vertices - base);
  a_.madeCuts.resize(vertices - base);
  std::uint32_t* madeAt = a_.pieceVertices.data();  // made vertex -> its index in its piece
  std::uint32_t* madeCuts = a_.madeCuts.data();      // made vertex -> its cut part
  for (std::uint32_t v = base; v < vertices; ++v) {
    const std::uint32_t k = cutOfPart[PartOfId(ids[v])];
    madeCuts[v - base] = k;
    madeAt[v - base] = sizes[k].x++;
  }
  a_.trianglePieces.resize(triangles - whole);
  std::uint32_t* madeCut = a_.trianglePieces.data();  // made triangle -> its cut part
  for (std::size_t t = whole; t < triangles; ++t) {
    const std::uint32_t k = cutOfPart[PartOfId(ids[indices[3 * t]])];
    madeCut[t - whole] = k;
    ++sizes[k].y;
  }

  // Every piece's vertices by where their values are, one piece after another.
  const std::uint32_t* offsets = OrderOffsets(cutCount);
  std::uint32_t* order = a_.vertexOrder.data();
  const std::uint32_t* from = a_.sources[side].data();
  for (std::size_t k = 0; k < cutCount; ++k) {
    std::copy(from + firstVertex(k), from + firstVertex(k + 1), order + offsets[k]);
  }

  const std::size_t first = result.pieces.size();
  a_.pieceArrays.resize(cutCount);
  a_.localIds.assign(idCount_, kNone);
  std::uint32_t* local = a_.localIds.data();
  const std::uint32_t* ranks = a_.ranks.data();
  for (std::size_t k = 0; k < cutCount; ++k) {
    a_.pieceArrays[k] = {nullptr, nullptr, nullptr};
    if (sizes[k].y == 0) continue;  // nothing of the part on this side
    SliceMesh& out = NewPiece(result, side).mesh;
    Shape(out, in_, sizes[k].x);
    out.indices.resize(3 * std::size_t(sizes[k].y));
    out.materials.resize(sizes[k].y);
    a_.pieceArrays[k] = {out.indices.data(), out.materials.data(), out.positionIds.data()};
    // A source vertex's position id names the lowest source vertex there,
    // which is on this side and in this part too.
    const std::uint32_t start = firstVertex(k), count = firstVertex(k + 1) - start;
    std::uint32_t* pieceIds = out.positionIds.data();
    for (std::uint32_t v = 0; v < count; ++v) {
      const std::uint32_t at = (ranks[ids[start + v]] >> 2) - start;
      pieceIds[v] = at < count ? at : v;  // labels that lie must not index out of the piece
    }
    const std::size_t wholeFirst = firstTriangle(k), wholeCount = firstTriangle(k + 1) - wholeFirst;
    const std::uint32_t* corners = indices + 3 * wholeFirst;
    for (std::size_t c = 0; c < 3 * wholeCount; ++c) out.indices[c] = corners[c] - start;
    std::copy_n(materials + wholeFirst, wholeCount, out.materials.data());
    sizes[k].y = static_cast<std::uint32_t>(wholeCount);  // now: triangles written
  }
  for (std::uint32_t v = base; v < vertices; ++v) {
    const std::uint32_t k = madeCuts[v - base], at = madeAt[v - base];
    order[offsets[k] + at] = kMadeVertex + (v - base);
    std::uint32_t* pieceIds = a_.pieceArrays[k].positionIds;
    if (!pieceIds) continue;
    std::uint32_t& firstAt = local[ids[v]];
    if (firstAt == kNone) firstAt = at;
    pieceIds[at] = firstAt;
  }
  for (std::size_t t = whole; t < triangles; ++t) {
    const std::uint32_t k = madeCut[t - whole];
    const std::uint32_t start = firstVertex(k);
    const SliceArena::PieceArrays& out = a_.pieceArrays[k];
    const std::uint32_t at = sizes[k].y++;
    for (int c = 0; c < 3; ++c) {
      const std::uint32_t corner = indices[3 * t + c];
      out.indices[3 * std::size_t(at) + c] = corner < base ? corner - start : madeAt[corner - base];
    }
    out.materials[at] = materials[t];
  }

  std::size_t piece = first;
  for (std::size_t k = 0; k < cutCount; ++k) {
    if (!a_.pieceArrays[k].indices) continue;
    a_.runs.clear();
    AppendRuns(order + offsets[k], sizes[k].x, a_.runs);
    CopyAttributes(in_, a_.made[side], a_.runs, result.pieces[piece++].mesh);
  }
}

SliceOutcome Cutter::Run(SliceResult& result) {
  if (!Classify()) {
    LogError("slice: mesh has non-finite positions; not cut");
    return SliceOutcome::Rejected;
  }
  idCount_ = static_cast<std::uint32_t>(in_.VertexCount());
  SliceOutcome outcome = SliceOutcome::Cut;
  if (negative_ == 0 || positive_ == 0) {
    // Nothing crosses: the mesh goes whole to the side it is on, uncapped.
    outcome = negative_ == 0 && positive_ == 0 ? SliceOutcome::OnPlane : SliceOutcome::Missed;
    const int side = negative_ == 0 ? kFront : kBack;
    CopyWhole(side);
    a_.sides[1 - side].Clear();
    triangles_[1 - side] = 0;
    parted_[1 - side] = 0;
    a_.segments[kFront].clear();
    a_.segments[kBack].clear();
  } else {
    SplitSides();
  }
  float capArea[2] = {0.0f, 0.0f};
  for (int side : {kFront, kBack}) {
    a_.loops.Build(a_.segments[side], idCount_);
    sideRepairs_ = a_.loops.OpenChains() + a_.loops.NonManifoldEdges();
    repairs_ += sideRepairs_;
    const bool byParts = PartsArePieces(side, outcome);
    if (!byParts) Connect(side);
    capArea[side] = Cap(side, byParts);
    Pieces(side, byParts, result);
    if (outcome == SliceOutcome::Cut) WholeParts(side, result);
  }
  result.capArea = capArea[kFront] > 0.0f ? capArea[kFront] : capArea[kBack];
  return outcome;
}

// No early exit and no branch, so it runs at memory speed.
bool AllBelow(const std::vector<std::uint32_t>& values, std::size_t limit) {
  const auto bound = static_cast<std::uint32_t>(std::min<std::size_t>(limit, kNone));
  std::uint32_t outside = 0;
  for (std::uint32_t value : values) outside |= static_cast<std::uint32_t>(value >= bound);
  return outside == 0;
}

// The spans tile the vertices and triangles in part order, and every vertex
// and triangle corner of a span is of its part. Branch-free within a span.
bool SpansHold(const SliceMesh& mesh) {
  if (mesh.partSpans.size() != mesh.partCount) return false;
  std::size_t vertices = 0, triangles = 0;
  for (const PartSpan& span : mesh.partSpans) {
    if (span.firstVertex != vertices || span.firstTriangle != triangles) return false;
    vertices += span.vertexCount;
    triangles += span.triangleCount;
  }
  if (vertices != mesh.VertexCount() || triangles != mesh.TriangleCount()) return false;
  std::uint32_t outside = 0;
  for (std::uint32_t p = 0; p < mesh.partCount; ++p) {
    const PartSpan& span = mesh.partSpans[p];
    const std::uint32_t* labels = mesh.partIds.data() + span.firstVertex;
    for (std::uint32_t v = 0; v < span.vertexCount; ++v) outside |= static_cast<std::uint32_t>(labels[v] != p);
    const std::uint32_t* corners = mesh.indices.data() + 3 * std::size_t(span.firstTriangle);
    for (std::size_t c = 0; c < 3 * std::size_t(span.triangleCount); ++c) {
      outside |= static_cast<std::uint32_t>(corners[c] - span.firstVertex >= span.vertexCount);
    }
  }
  return outside == 0;
}

}  // namespace

void Slice(const SliceMesh& mesh, const SlicePlane& plane, const SliceOptions& options, SliceArena& arena,
           SliceResult& result) {
  // Last piece first, so the next cut's first piece gets this one's mesh:
  // a repeated cut then finds every array at its size, with nothing to fill.
  for (auto piece = result.pieces.rbegin(); piece != result.pieces.rend(); ++piece) {
    arena.spareMeshes.push_back(std::move(piece->mesh));
  }
  result.pieces.clear();
  result.capArea = 0.0f;
  result.repairs = 0;
  result.outcome = SliceOutcome::Rejected;

  const float length = glm::length(plane.normal);
  if (!(length > 1e-12f) || !std::isfinite(length) || !std::isfinite(plane.distance)) {
    LogError("slice: plane normal must be finite and non-zero; not cut");
    return;
  }
  const std::size_t vertexCount = mesh.VertexCount();
  auto sized = [&](std::size_t size) { return size == 0 || size == vertexCount; };
  if (mesh.indices.empty() || mesh.indices.size() % 3 != 0 || mesh.materials.size() != mesh.TriangleCount() ||
      !sized(mesh.normals.size()) || !sized(mesh.uvs.size()) || !sized(mesh.colours.size()) ||
      !sized(mesh.boneIndices.size()) || mesh.boneWeights.size() != mesh.boneIndices.size() ||
      !sized(mesh.positionIds.size())) {
    LogError("slice: mesh arrays are empty or disagree in size; not cut");
    return;
  }
  if (vertexCount > kMaxVertices) {
    LogError("slice: mesh has " + std::to_string(vertexCount) + " vertices, more than a cut takes; not cut");
    return;
  }
  const bool spans = !mesh.partSpans.empty();  // when they hold, they bound the indices too
  if ((!spans && !AllBelow(mesh.indices, vertexCount)) || !AllBelow(mesh.positionIds, vertexCount)) {
    LogError("slice: mesh indexes past its " + std::to_string(vertexCount) + " vertices; not cut");
    return;
  }
  if ((mesh.partCount > 1) != !mesh.partIds.empty() ||
      (!mesh.partIds.empty() && (mesh.partIds.size() != vertexCount || !AllBelow(mesh.partIds, mesh.partCount)))) {
    LogError("slice: mesh part ids disagree with its part count; not cut");
    return;
  }
  if (spans && !SpansHold(mesh)) {
    LogError("slice: mesh part spans disagree with its parts and triangles; not cut");
    return;
  }

  Cutter cutter(mesh, plane.normal / length, plane.distance / length, options, arena);
  result.outcome = cutter.Run(result);
  result.repairs = cutter.Repairs();
  if (result.repairs > 0) {
    LogWarning("slice: mesh is not a closed manifold along the cut; " + std::to_string(result.repairs) +
               " section repairs (open chains closed, non-manifold edges, loops rewound)");
  }
}

void SliceArena::Reserve(std::size_t vertices, std::size_t triangles) {
  distances.reserve(vertices);
  classes.reserve(vertices);
  for (int side : {kFront, kBack}) {
    remap[side].reserve(vertices);
    ranks.reserve(vertices);
    sources[side].reserve(vertices + 1);
    sideIndices[side].reserve(3 * triangles);
    sideMaterials[side].reserve(triangles);
    sideParts[side].reserve(triangles);
    SliceMesh& mesh = sides[side];
    mesh.positions.reserve(vertices);
    mesh.normals.reserve(vertices);
    mesh.uvs.reserve(vertices);
    mesh.colours.reserve(vertices);
    mesh.boneIndices.reserve(vertices);
    mesh.boneWeights.reserve(vertices);
    mesh.positionIds.reserve(vertices);
    mesh.indices.reserve(3 * triangles);
    mesh.materials.reserve(triangles);
  }
  clipped.reserve(triangles);
  onPlane.resize(std::max(onPlane.size(), vertices));
  onLoop.resize(vertices, 0);
  parents.reserve(2 * vertices);
  pieceOfGroup.reserve(2 * vertices);
  localIds.reserve(2 * vertices);
  pieceVertices.reserve(2 * vertices);
  vertexOrder.reserve(3 * triangles);
  trianglePieces.reserve(2 * triangles);
}

}  // namespace engine
