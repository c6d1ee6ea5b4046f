/*
 * Cuts closed meshes with planes and judges the pieces by measures worked out independently of the
 * slicer. ExpectSoundCut holds the rules for a good result: closed pieces on their own side,
 * attributes within the input's range, caps facing outwards and volumes that add up to the
 * input's. SectionArea and ClosedByPositions supply second opinions from raw positions. The tests
 * run these over a fixed table of cases, with and without part labels, and over random planes
 * whose pieces are cut again. Two further tests cover bone weight blending and the reuse of an
 * arena and result.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/random.h"
#include "engine/slicing/bone_weights.h"
#include "engine/slicing/slicing.h"
#include "slicing_test_meshes.h"
#include "support/log_capture.h"

namespace {

using engine::SliceMesh;
using engine::SliceOutcome;
using engine::SlicePlane;
using engine::SliceResult;
using engine::SliceSide;
using slicing_test::Figure;
using slicing_test::Torus;
using slicing_test::UvSphere;
using slicing_test::Voxels;

constexpr float kPi = 3.14159265358979f;
// The checks tell cap triangles from surface ones by this material alone, so a mesh being cut must
// not already use it.
constexpr std::uint16_t kCap = 7;

// Closedness judged on exact positions alone, without trusting the mesh's
// own position ids: each edge once each way.
bool ClosedByPositions(const SliceMesh& mesh) {
  std::map<std::array<float, 3>, int> ids;
  std::vector<int> id(mesh.VertexCount());
  for (std::size_t v = 0; v < mesh.VertexCount(); ++v) {
    const glm::vec3 p = mesh.positions[v];
    // emplace keeps the first id given to a position, so vertices split for normals or uvs come
    // together again here. Only exactly equal coordinates match; a seam off by one rounding step
    // shows up as open.
    id[v] = ids.emplace(std::array<float, 3>{p.x, p.y, p.z}, static_cast<int>(ids.size())).first->second;
  }
  std::map<std::pair<int, int>, int> directed;
  for (std::size_t t = 0; t < mesh.TriangleCount(); ++t) {
    for (int k = 0; k < 3; ++k) {
      // Directed edges: a triangle 0, 1, 2 counts 0-1, 1-2 and 2-0, and its neighbour across 0-1
      // must supply 1-0.
      ++directed[{id[mesh.indices[3 * t + k]], id[mesh.indices[3 * t + (k + 1) % 3]]}];
    }
  }
  for (const auto& [edge, count] : directed) {
    auto twin = directed.find({edge.second, edge.first});
    // A missing twin means a hole or a neighbour wound the wrong way; a count above one means
    // overlapping triangles or more than two meeting at an edge.
    if (count != 1 || twin == directed.end() || twin->second != 1) return false;
  }
  // A mesh without triangles has no open edge either, but does not pass as closed.
  return !directed.empty();
}

// The section's area straight from the input: every triangle crossing the
// plane adds its chord to a shoelace sum. Only for planes through no vertex.
double SectionArea(const SliceMesh& mesh, glm::vec3 n, float d) {
  // The distance is scaled before the normal is, while the original length is still there to
  // divide by. For normal (1, 1, 0) and distance 1, d becomes about 0.707.
  d /= glm::length(n);
  n = glm::normalize(n);
  // The helper axis must not be near parallel to n, or the cross product would shrink towards zero
  // and could not be normalised. With n = (1, 0, 0) the y axis is used.
  const glm::vec3 u = glm::normalize(glm::cross(std::abs(n.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0), n));
  const glm::vec3 v = glm::cross(n, u);
  double twice = 0.0;
  for (std::size_t t = 0; t < mesh.TriangleCount(); ++t) {
    // Chords run from where the winding leaves the front to where it comes
    // back, so they chain into oriented loops and holes subtract.
    glm::dvec2 chord[2];
    int found = 0;
    for (int k = 0; k < 3; ++k) {
      const glm::vec3 a = mesh.positions[mesh.indices[3 * t + k]];
      const glm::vec3 b = mesh.positions[mesh.indices[3 * t + (k + 1) % 3]];
      const double da = glm::dot(n, a) - d, db = glm::dot(n, b) - d;
      if ((da > 0) == (db > 0)) continue;
      // The distances to the plane give the crossing point: da = 0.3 and db = -0.1 put it 0.3 /
      // 0.4 = 0.75 of the way from a to b.
      const glm::dvec3 p = glm::dvec3(a) + (da / (da - db)) * (glm::dvec3(b) - glm::dvec3(a));
      chord[da > 0 ? 0 : 1] = {glm::dot(p, glm::dvec3(u)), glm::dot(p, glm::dvec3(v))};
      ++found;
    }
    // A triangle with corners on both sides has exactly two crossing edges, one leaving the front
    // and one returning, so both chord ends are set. The others add nothing.
    if (found == 2) twice += chord[0].x * chord[1].y - chord[0].y * chord[1].x;
  }
  // The sum's sign depends only on which way the loops run in the u, v axes, so it is dropped.
  return std::abs(0.5 * twice);
}

// Starts inside out, with lo at infinity and hi at minus infinity, so the first Add sets both. Uvs
// are padded with zeros to share the four-component form.
struct Bounds {
  glm::vec4 lo{INFINITY}, hi{-INFINITY};
  void Add(glm::vec4 x) { lo = glm::min(lo, x), hi = glm::max(hi, x); }
  bool Holds(glm::vec4 x, float slack = 1e-5f) const {
    return glm::all(glm::greaterThanEqual(x, lo - slack)) && glm::all(glm::lessThanEqual(x, hi + slack));
  }
};

// What every cut must keep, whatever the mesh and plane.
void ExpectSoundCut(const SliceMesh& in, const SlicePlane& plane, const SliceResult& result,
                    std::uint16_t capMaterial = kCap) {
  // The plane's normal need not have unit length. Both parts are scaled so that dot(n, p) - d
  // below is a true distance, comparable with the slack.
  const glm::vec3 n = glm::normalize(plane.normal);
  const float d = plane.distance / glm::length(plane.normal);
  // New vertices along a cut lie between two old ones, so their colours and uvs may not leave the
  // range the input spans.
  Bounds uvs, colours;
  for (std::size_t v = 0; v < in.VertexCount(); ++v) {
    uvs.Add(glm::vec4(in.uvs[v], 0, 0));
    colours.Add(in.colours[v]);
  }
  double volume = 0.0;
  for (std::size_t p = 0; p < result.pieces.size(); ++p) {
    SCOPED_TRACE("piece " + std::to_string(p));
    const SliceMesh& piece = result.pieces[p].mesh;
    EXPECT_EQ(piece.Check(), "");
    EXPECT_TRUE(engine::IsClosed(piece));
    EXPECT_TRUE(ClosedByPositions(piece));
    const double pieceVolume = engine::SignedVolume(piece);
    // Positive volume shows that the triangles face outwards; a closed piece turned inside out
    // would pass the closedness checks but come out negative.
    EXPECT_GT(pieceVolume, 0.0);
    volume += pieceVolume;

    // Flips distances for back pieces so that one test serves both sides: a back vertex at -0.2
    // becomes 0.2.
    const float sign = result.pieces[p].side == SliceSide::Front ? 1.0f : -1.0f;
    const float slack = 1e-4f;
    for (const glm::vec3& position : piece.positions) ASSERT_GE(sign * (glm::dot(n, position) - d), -slack);
    for (std::size_t v = 0; v < piece.VertexCount(); ++v) {
      ASSERT_NEAR(glm::length(piece.normals[v]), 1.0f, 1e-4f);
      ASSERT_TRUE(colours.Holds(piece.colours[v]));
      const glm::vec4 w = piece.boneWeights[v];
      ASSERT_NEAR(w.x + w.y + w.z + w.w, 1.0f, 1e-5f);
      ASSERT_TRUE(glm::all(glm::greaterThanEqual(w, glm::vec4(0.0f))));
    }
    for (std::size_t t = 0; t < piece.TriangleCount(); ++t) {
      const std::uint32_t* c = &piece.indices[3 * t];
      // Surface triangles only have their uvs checked against the input's range. Cap triangles are
      // left out of that and go on to the facing checks.
      if (piece.materials[t] != capMaterial) {
        for (int k = 0; k < 3; ++k) ASSERT_TRUE(uvs.Holds(glm::vec4(piece.uvs[c[k]], 0, 0)));
        continue;
      }
      // Caps face out of their side, with the plane's normal on every corner.
      const glm::vec3 face = glm::cross(piece.positions[c[1]] - piece.positions[c[0]],
                                        piece.positions[c[2]] - piece.positions[c[0]]);
      // A front piece lies on the side n points to, so its cap must face against n, and a back
      // piece's along it. The small allowance lets through a sliver whose cross product rounds to
      // about zero.
      ASSERT_LE(sign * glm::dot(face, n), 1e-7f);
      for (int k = 0; k < 3; ++k) ASSERT_NEAR(glm::dot(piece.normals[c[k]], n), -sign, 1e-5f);
    }
  }
  // Holds for a missed plane too, where the single piece must have the whole volume. The tolerance
  // scales with the input volume, so the input must be wound outwards.
  const double inputVolume = engine::SignedVolume(in);
  EXPECT_NEAR(volume, inputVolume, 1e-4 * inputVolume);
}

engine::SliceOptions CapOptions(std::uint16_t capMaterial = kCap) {
  engine::SliceOptions options;
  options.capMaterial = capMaterial;
  return options;
}

// One cut with its expected result. The two -1 markers differ: for pieces the count goes
// unchecked, while for capArea the check still runs, against SectionArea.
struct Case {
  const char* name;
  SliceMesh mesh;
  SlicePlane plane;
  SliceOutcome outcome;
  int pieces;         // -1: not checked
  double capArea;     // -1: the section computed from the input
  double tolerance;   // on the cap area, relative
};

std::vector<Case> Cases() {
  const SliceMesh sphere = UvSphere(1.0f, 24, 12);
  const SliceMesh torus = Torus(1.0f, 0.3f, 32, 16);
  const SliceMesh cShape = Voxels({"###", "#..", "###"}, 1, 2);
  const SliceMesh ring = Voxels({"###", "#.#", "###"}, 2, 1);
  const SliceMesh cube = Voxels({"#"}, 1, 3);
  const SliceMesh figure = Figure(2);
  // Equator of a 24-segment sphere: a regular 24-gon.
  const double equator = 12.0 * std::sin(2.0 * kPi / 24.0);
  // Areas given outright cover planes such as the equator's, which run through vertices, where
  // SectionArea does not apply. The C at x = 2.5 loses two arm ends and keeps its back, three
  // pieces, with two unit squares as its section. The figure has ten boxes and each box cut adds a
  // piece: 11 across the torso, 15 where five are cut.
  return {
      {"sphere above the equator", sphere, {{0, 1, 0}, 0.3f}, SliceOutcome::Cut, 2, -1, 1e-4},
      {"sphere through its equator vertices", sphere, {{0, 1, 0}, 0.0f}, SliceOutcome::Cut, 2, equator, 1e-4},
      {"sphere section near pi r^2", sphere, {{0, 0, 1}, 0.0f}, SliceOutcome::Cut, 2, kPi, 0.03},
      {"sphere tilted", sphere, {{1, 2, -0.5f}, 0.2f}, SliceOutcome::Cut, 2, -1, 1e-4},
      {"sphere touched at its pole", sphere, {{0, 1, 0}, 1.0f}, SliceOutcome::Missed, 1, 0, 0},
      {"sphere missed", sphere, {{0, 1, 0}, 2.0f}, SliceOutcome::Missed, 1, 0, 0},
      {"torus across its hole (cap with a hole)", torus, {{0, 1, 0}, 0.05f}, SliceOutcome::Cut, 2, -1, 1e-4},
      {"torus through its axis", torus, {{1, 0, 0}, 0.01f}, SliceOutcome::Cut, 2, -1, 1e-4},
      {"torus through one side of its tube", torus, {{1, 0, 0}, 1.1f}, SliceOutcome::Cut, 2, -1, 1e-4},
      {"C across both arms", cShape, {{1, 0, 0}, 2.5f}, SliceOutcome::Cut, 3, 2.0, 1e-5},
      {"C through vertices across both arms", cShape, {{1, 0, 0}, 2.0f}, SliceOutcome::Cut, 3, 2.0, 1e-5},
      {"C along its inner face", cShape, {{1, 0, 0}, 1.0f}, SliceOutcome::Cut, 3, 2.0, 1e-5},
      {"C along its lower arm's top", cShape, {{0, 1, 0}, 1.0f}, SliceOutcome::Cut, 2, 1.0, 1e-5},
      {"C tilted through its back", cShape, {{0.3f, 1, 0.1f}, 1.7f}, SliceOutcome::Cut, -1, -1, 1e-4},
      {"ring across its hole (cap with a hole)", ring, {{0, 0, 1}, 1.0f}, SliceOutcome::Cut, 2, 8.0, 1e-5},
      {"ring tilted across its hole", ring, {{0.1f, 0.2f, 1}, 1.0f}, SliceOutcome::Cut, 2, -1, 1e-4},
      {"ring through its hole, both sides", ring, {{1, 0, 0}, 1.5f}, SliceOutcome::Cut, 2, 4.0, 1e-5},
      {"cube through two opposite edges", cube, {{1, 1, 0}, 1.0f}, SliceOutcome::Cut, 2, std::sqrt(2.0), 1e-5},
      {"cube through a corner", cube, {{1, 1, 1}, 1.0f}, SliceOutcome::Cut, 2, std::sqrt(3.0) / 2.0, 1e-5},
      {"cube along a face", cube, {{1, 0, 0}, 1.0f}, SliceOutcome::Missed, 1, 0, 0},
      {"cube off-axis", cube, {{0.2f, -1, 0.3f}, -0.4f}, SliceOutcome::Cut, 2, -1, 1e-4},
      {"figure across the torso", figure, {{0, 1, 0}, 1.2f}, SliceOutcome::Cut, 11, -1, 1e-4},
      {"figure down the middle", figure, {{1, 0, 0.05f}, 0.01f}, SliceOutcome::Cut, -1, -1, 1e-4},
      {"figure through both arms", figure, {{0, 1, 0}, 1.5f}, SliceOutcome::Cut, 15, -1, 1e-4},
  };
}

// Arena and result are shared by the whole table, so each cut also runs on what the earlier ones
// left behind.
TEST(SlicingCut, ClosedPiecesWholeVolumeAndTheSectionsArea) {
  engine::SliceArena arena;
  SliceResult result;
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    // The input must be sound first, or a failure below would say nothing about the slicer.
    ASSERT_EQ(c.mesh.Check(), "");
    ASSERT_TRUE(engine::IsClosed(c.mesh));
    testing_support::ScopedLogCapture log;
    engine::Slice(c.mesh, c.plane, CapOptions(), arena, result);
    // Neither a log line nor a repair is allowed, so a cut that only came out right after patching
    // fails.
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(result.outcome, c.outcome);
    EXPECT_EQ(result.repairs, 0);
    if (c.pieces >= 0) {
      EXPECT_EQ(static_cast<int>(result.pieces.size()), c.pieces);
    }
    const double expected = c.capArea >= 0 ? c.capArea : SectionArea(c.mesh, c.plane.normal, c.plane.distance);
    // The tolerance is relative for areas above 1 and absolute below. Missed cases have 0 for both
    // area and tolerance, which demands a cap area of exactly 0.
    EXPECT_NEAR(result.capArea, expected, c.tolerance * std::max(expected, 1.0));
    ExpectSoundCut(c.mesh, c.plane, result);
  }
}

// Each piece's side, vertex and triangle count, in a fixed order.
std::vector<std::tuple<engine::SliceSide, std::size_t, std::size_t>> PieceSizes(const SliceResult& result) {
  std::vector<std::tuple<engine::SliceSide, std::size_t, std::size_t>> sizes;
  for (const engine::SlicePiece& piece : result.pieces) {
    sizes.emplace_back(piece.side, piece.mesh.VertexCount(), piece.mesh.TriangleCount());
  }
  // Tuples sort by side, then vertices, then triangles, so two results compare equal whatever
  // order their pieces came in.
  std::sort(sizes.begin(), sizes.end());
  return sizes;
}

// Labelled parts let the slicer skip walking the triangles; whatever it
// skips, the pieces must be those the walk finds.
TEST(SlicingCut, KnownPartsGiveTheWalkedPieces) {
  engine::SliceArena arena;
  SliceResult walked, known;
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    // Labels a copy, so that c.mesh still takes the walking route in the first cut.
    SliceMesh labelled = c.mesh;
    labelled.LabelParts();
    engine::Slice(c.mesh, c.plane, CapOptions(), arena, walked);
    engine::Slice(labelled, c.plane, CapOptions(), arena, known);
    EXPECT_NEAR(known.capArea, walked.capArea, 1e-6 * std::max(1.0f, walked.capArea));
    // Matching sizes alone would not show that the geometry is right, so the labelled result goes
    // through the full checks as well.
    ExpectSoundCut(labelled, c.plane, known);
    // Parts the plane misses may come out in another order.
    EXPECT_EQ(PieceSizes(known), PieceSizes(walked));
    for (const engine::SlicePiece& piece : known.pieces) {
      // Each piece comes out already labelled as one connected part, which needs no spans.
      EXPECT_EQ(piece.mesh.partCount, 1u);
      EXPECT_TRUE(piece.mesh.partSpans.empty());
    }
  }
}

TEST(SlicingCut, RandomPlanesAndRecutsStayClosed) {
  struct Shape {
    const char* name;
    SliceMesh mesh;
  };
  const Shape shapes[] = {{"sphere", UvSphere(1.0f, 20, 10)},
                          {"torus", Torus(1.0f, 0.35f, 24, 12)},
                          {"C", Voxels({"###", "#..", "###"}, 2, 2)},
                          {"ring", Voxels({"###", "#.#", "###"}, 1, 2)},
                          {"figure", Figure(1)}};
  // A fixed seed, so a failing plane comes back under the same number on the next run.
  engine::Random random(20240611);
  engine::SliceArena arena;
  SliceResult result, recut;
  for (const Shape& shape : shapes) {
    glm::vec3 lo(INFINITY), hi(-INFINITY);
    for (const glm::vec3& p : shape.mesh.positions) lo = glm::min(lo, p), hi = glm::max(hi, p);
    for (int i = 0; i < 25; ++i) {
      const glm::vec3 normal(random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f));
      // A normal this short gives a poorly defined direction once normalised, so the plane is
      // skipped.
      if (glm::length(normal) < 0.1f) continue;
      const glm::vec3 through(random.Range(lo.x, hi.x), random.Range(lo.y, hi.y), random.Range(lo.z, hi.z));
      // Distance is in units of the normal's length: normal (0, 2, 0) through a point at y = 0.5
      // gives 1, which is 0.5 after scaling.
      const SlicePlane plane{normal, glm::dot(normal, through)};
      SCOPED_TRACE(std::string(shape.name) + " plane " + std::to_string(i));
      engine::Slice(shape.mesh, plane, CapOptions(), arena, result);
      ASSERT_NE(result.outcome, SliceOutcome::Rejected);
      ExpectSoundCut(shape.mesh, plane, result);
      // The point lies in the bounding box but perhaps outside the solid, as in the ring's hole,
      // so a miss is a legitimate outcome with no area to compare.
      if (result.outcome == SliceOutcome::Cut) {
        EXPECT_NEAR(result.capArea, SectionArea(shape.mesh, plane.normal, plane.distance), 1e-3);
      }
      // Pieces are meshes like any other: cut the first again, across.
      const SliceMesh piece = result.pieces[0].mesh;
      // Perpendicular to the first normal, and through the same point, so the second plane meets
      // the first cut at a right angle.
      const glm::vec3 acrossNormal = glm::cross(normal, glm::vec3(0.3f, 0.5f, 0.8f));
      const SlicePlane across{acrossNormal, glm::dot(acrossNormal, through)};
      // The piece already has caps in kCap. A second material lets the checks treat those as
      // ordinary surface and only the new caps as caps.
      engine::Slice(piece, across, CapOptions(kCap + 1), arena, recut);
      ExpectSoundCut(piece, across, recut, kCap + 1);
    }
  }
}

TEST(SlicingCut, SplitVerticesBlendBoneWeightsAndRenormalise) {
  // A bar from bone 3 (left) to bone 4 (right), cut in its middle.
  SliceMesh bar = Voxels({"##"}, 1, 1);
  for (std::size_t v = 0; v < bar.VertexCount(); ++v) {
    // Corners at x = 1 are not below 1 and go to bone 4, so edges crossing the cut at x = 0.5 run
    // from bone 3 at x = 0 to bone 4 at x = 1.
    const bool left = bar.positions[v].x < 1.0f;
    bar.boneIndices[v] = left ? glm::u16vec4(3, 0, 0, 0) : glm::u16vec4(4, 0, 0, 0);
    bar.boneWeights[v] = glm::vec4(1, 0, 0, 0);
  }
  engine::SliceArena arena;
  SliceResult result;
  engine::Slice(bar, {{1, 0, 0}, 0.5f}, CapOptions(), arena, result);
  ASSERT_EQ(result.pieces.size(), 2u);
  for (const engine::SlicePiece& piece : result.pieces) {
    for (std::size_t v = 0; v < piece.mesh.VertexCount(); ++v) {
      // Vertices off the cut keep the single bone they were given and are of no interest here.
      if (std::abs(piece.mesh.positions[v].x - 0.5f) > 1e-6f) continue;
      // Halfway between a bone-3 and a bone-4 corner.
      const glm::u16vec4 bones = piece.mesh.boneIndices[v];
      const glm::vec4 w = piece.mesh.boneWeights[v];
      // The two weights are equal, so either bone may come first.
      EXPECT_TRUE((bones.x == 3 && bones.y == 4) || (bones.x == 4 && bones.y == 3));
      EXPECT_NEAR(w.x, 0.5f, 1e-6f);
      EXPECT_NEAR(w.y, 0.5f, 1e-6f);
      EXPECT_EQ(w.z + w.w, 0.0f);
    }
  }
  // At the halfway point bone 2 gets 0.25 + 0.2 = 0.45, bone 1 gets 0.25, bone 5 0.15, bone 6 0.1
  // and bone 7 0.05. Bone 7 is dropped as the fifth, leaving 0.95 to divide by.
  const engine::BoneInfluence mixed =
      engine::BlendBoneInfluence({1, 2, 0, 0}, {0.5f, 0.5f, 0, 0}, {2, 5, 6, 7}, {0.4f, 0.3f, 0.2f, 0.1f}, 0.5f);
  EXPECT_EQ(mixed.bones, glm::u16vec4(2, 1, 5, 6));  // heaviest four, bone 2 merged from both ends
  EXPECT_NEAR(mixed.weights.x, 0.45f / 0.95f, 1e-6f);
  EXPECT_NEAR(mixed.weights.x + mixed.weights.y + mixed.weights.z + mixed.weights.w, 1.0f, 1e-6f);
}

TEST(SlicingCut, ReusedArenaAndResultGiveTheSameCut) {
  const SliceMesh sphere = UvSphere(1.0f, 16, 8);
  const SliceMesh cShape = Voxels({"###", "#..", "###"}, 1, 1);
  engine::SliceArena arena;
  // Sized for the sphere alone; the C shape in between uses the same arena without a reservation
  // of its own.
  arena.Reserve(sphere.VertexCount(), sphere.TriangleCount());
  SliceResult fresh, reused;
  engine::SliceArena freshArena;
  engine::Slice(sphere, {{0, 1, 0.2f}, 0.1f}, CapOptions(), arena, reused);
  engine::Slice(cShape, {{1, 0, 0}, 2.5f}, CapOptions(), arena, reused);  // three pieces
  engine::Slice(sphere, {{0, 1, 0.2f}, 0.1f}, CapOptions(), arena, reused);  // back to two
  engine::Slice(sphere, {{0, 1, 0.2f}, 0.1f}, CapOptions(), freshArena, fresh);
  // Stops the test on a mismatch, since the loop indexes both lists by the same number. A third
  // piece left over from the C shape would show here.
  ASSERT_EQ(reused.pieces.size(), fresh.pieces.size());
  for (std::size_t p = 0; p < fresh.pieces.size(); ++p) {
    // Compared exactly, without a tolerance: what an earlier cut left in the arena may not change
    // even the last bit or the vertex order.
    EXPECT_EQ(reused.pieces[p].mesh.positions, fresh.pieces[p].mesh.positions);
    EXPECT_EQ(reused.pieces[p].mesh.indices, fresh.pieces[p].mesh.indices);
    EXPECT_EQ(reused.pieces[p].mesh.positionIds, fresh.pieces[p].mesh.positionIds);
  }
}

}  // namespace
