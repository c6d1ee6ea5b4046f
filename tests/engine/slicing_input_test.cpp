/*
 * Feeds the slicer input that it must refuse, leave whole or repair, and pins what it reports for
 * each. The tables start from a unit cube and change one thing per case, so a failure points at
 * that change. Check() is tried directly first; the later tests go through engine::Slice, which
 * fills a result owned by the caller, and read the outcome, pieces and cap area back from it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/slicing/slicing.h"
#include "slicing_test_meshes.h"
#include "support/log_capture.h"

namespace {

using engine::SliceMesh;
using engine::SliceOutcome;
using engine::SliceResult;

// One filled cell gives 6 faces of 4 vertices each: 24 vertices, 12 triangles and 36 indices,
// spanning 0 to 1 on each axis. The edits in the tables rely on these counts when they pick an
// index or a vertex.
SliceMesh Cube() { return slicing_test::Voxels({"#"}, 1, 1); }

TEST(SlicingInput, CheckNamesTheFirstProblem) {
  struct Case {
    const char* name;
    std::function<void(SliceMesh&)> spoil;
    const char* problem;  // fragment of Check()'s answer; empty: valid
  };
  const Case cases[] = {
      {"valid", [](SliceMesh&) {}, ""},
      {"index past the vertices", [](SliceMesh& m) { m.indices[4] = 9999; }, "indexes past"},
      {"ragged indices", [](SliceMesh& m) { m.indices.pop_back(); }, "multiple of 3"},
      {"materials short", [](SliceMesh& m) { m.materials.pop_back(); }, "materials"},
      {"normals short", [](SliceMesh& m) { m.normals.pop_back(); }, "normals"},
      {"NaN position", [](SliceMesh& m) { m.positions[2].y = NAN; }, "not finite"},
      {"infinite UV", [](SliceMesh& m) { m.uvs[0].x = INFINITY; }, "not finite"},
      {"weights without bones", [](SliceMesh& m) { m.boneIndices.clear(); }, "bone"},
      {"position id elsewhere", [](SliceMesh& m) { m.positionIds[0] = 5; }, "position id"},
      {"degenerate triangle", [](SliceMesh& m) { m.indices[2] = m.indices[1]; }, "degenerate"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SliceMesh mesh = Cube();
    c.spoil(mesh);
    const std::string problem = mesh.Check();
    // The valid case needs its own branch: find("") returns 0 for any string, so a wrongly
    // reported problem would pass the other check.
    if (*c.problem == '\0') {
      EXPECT_EQ(problem, "");
    } else {
      EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
    }
  }
  // The cube's triangles have area 0.5: the tolerance decides.
  EXPECT_EQ(Cube().Check(0.49f), "");
  EXPECT_NE(Cube().Check(0.51f).find("degenerate"), std::string::npos);
}

TEST(SlicingInput, BadInputIsRejectedWithOneErrorAndNoPieces) {
  struct Case {
    const char* name;
    std::function<void(SliceMesh&)> spoil;
    engine::SlicePlane plane;
  };
  const engine::SlicePlane good{{0, 1, 0}, 0.5f};
  const Case cases[] = {
      {"zero normal", [](SliceMesh&) {}, {{0, 0, 0}, 0.5f}},
      {"NaN normal", [](SliceMesh&) {}, {{NAN, 1, 0}, 0.5f}},
      {"infinite distance", [](SliceMesh&) {}, {{0, 1, 0}, INFINITY}},
      {"empty mesh", [](SliceMesh& m) { m.Clear(); }, good},
      {"index past the vertices", [](SliceMesh& m) { m.indices[7] = 100000; }, good},
      {"position id past the vertices", [](SliceMesh& m) { m.positionIds[3] = 100000; }, good},
      {"colours short", [](SliceMesh& m) { m.colours.pop_back(); }, good},
      {"NaN position", [](SliceMesh& m) { m.positions[0].x = NAN; }, good},
  };
  // Arena and result are shared by all cases, so anything one call leaves behind is there for the
  // next to trip over.
  engine::SliceArena arena;
  SliceResult result;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SliceMesh mesh = Cube();
    c.spoil(mesh);
    engine::Slice(Cube(), good, {}, arena, result);  // a previous good result must not linger
    // Opened after the good slice, so that the counts below cover the bad call alone.
    testing_support::ScopedLogCapture log;
    engine::Slice(mesh, c.plane, {}, arena, result);
    EXPECT_EQ(log.Errors(), 1);
    // Together with the error count, this rules out an extra warning beside the one error.
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(result.outcome, SliceOutcome::Rejected);
    EXPECT_TRUE(result.pieces.empty());
  }
}

TEST(SlicingInput, FlatMeshInThePlaneStaysWhole) {
  // A sheet of two triangles back to back, lying in y = 0.
  SliceMesh sheet;
  // Two triangles face up and two face down over the same four corners. Normals, UVs and position
  // ids stay empty, and the mesh must still be accepted as input to be found on the plane.
  sheet.positions = {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}};
  sheet.indices = {0, 2, 1, 0, 3, 2, 0, 1, 2, 0, 2, 3};
  sheet.materials = {0, 0, 0, 0};
  engine::SliceArena arena;
  SliceResult result;
  engine::Slice(sheet, {{0, 1, 0}, 0.0f}, {}, arena, result);
  EXPECT_EQ(result.outcome, SliceOutcome::OnPlane);
  ASSERT_EQ(result.pieces.size(), 1u);
  EXPECT_EQ(result.pieces[0].mesh.TriangleCount(), 4u);
  EXPECT_EQ(result.capArea, 0.0f);
}

TEST(SlicingInput, OpenMeshIsCutCappedAndLoggedOnce) {
  struct Case {
    const char* name;
    glm::ivec3 missingFace;  // its outward normal
    // Without the side face both halves lack part of a wall, so neither closes.
    int closedPieces;        // pieces that came out closed
  };
  const Case cases[] = {
      // The section loses an edge: the open chain is closed across the gap.
      {"side face missing", {1, 0, 0}, 0},
      // The section is whole, so the bottom half closes; only the top stays open.
      {"top face missing", {0, 1, 0}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SliceMesh open = Cube();
    SliceMesh kept = open;
    // Only the triangle lists are rebuilt; the vertices all stay, so indices copied from the full
    // cube remain valid.
    kept.indices.clear();
    kept.materials.clear();
    for (std::size_t t = 0; t < open.TriangleCount(); ++t) {
      // Each face has its own vertices with an exact integer normal, so the first corner speaks
      // for the whole triangle and == is reliable.
      const glm::vec3 n = open.normals[open.indices[3 * t]];
      if (n == glm::vec3(c.missingFace)) continue;
      kept.indices.insert(kept.indices.end(), open.indices.begin() + 3 * t, open.indices.begin() + 3 * t + 3);
      kept.materials.push_back(0);
    }
    ASSERT_FALSE(engine::IsClosed(kept));
    engine::SliceArena arena;
    SliceResult result;
    testing_support::ScopedLogCapture log;
    engine::Slice(kept, {{0, 1, 0}, 0.5f}, {}, arena, result);
    EXPECT_EQ(result.outcome, SliceOutcome::Cut);
    ASSERT_EQ(result.pieces.size(), 2u);
    // The section at y = 0.5 is a unit square. With the x = 1 face gone it lacks the side from z =
    // 0 to z = 1; joining the chain's two ends restores it, so the area is 1 in both cases.
    EXPECT_NEAR(result.capArea, 1.0f, 1e-5f);
    int closed = 0;
    for (const engine::SlicePiece& piece : result.pieces) {
      EXPECT_EQ(piece.mesh.Check(), "");
      closed += engine::IsClosed(piece.mesh);
    }
    EXPECT_EQ(closed, c.closedPieces);
    // A missing top does not touch the section, so there is nothing to repair and nothing may be
    // logged.
    const bool repaired = c.closedPieces == 0;
    EXPECT_EQ(log.Warnings(), repaired ? 1 : 0);
    EXPECT_EQ(log.Lines().size(), repaired ? 1u : 0u);
    if (repaired) {
      EXPECT_TRUE(log.Contains("not a closed manifold"));
    }
  }
}

TEST(SlicingInput, PinchedSectionSplitsIntoTwoCaps) {
  // Two cubes sharing one vertical edge: the section's two squares touch at a corner.
  SliceMesh pinched = slicing_test::Voxels({".#", "#."}, 1, 1);
  engine::SliceArena arena;
  SliceResult result;
  testing_support::ScopedLogCapture log;
  // The shared edge runs along z at x = 1, y = 1, so the plane z = 0.5 crosses it and both squares
  // have that corner.
  engine::Slice(pinched, {{0, 0, 1}, 0.5f}, {}, arena, result);
  EXPECT_EQ(result.outcome, SliceOutcome::Cut);
  EXPECT_NEAR(result.capArea, 2.0f, 1e-5f);
  double volume = 0.0;
  // Volumes are signed, so a piece turned inside out would subtract and miss the two cubes' total
  // of 2.
  for (const engine::SlicePiece& piece : result.pieces) volume += engine::SignedVolume(piece.mesh);
  EXPECT_NEAR(volume, 2.0, 1e-5);
}

}  // namespace
