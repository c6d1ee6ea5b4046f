#pragma once
// Cuts a closed triangle mesh by a plane into its two sides, closes each side
// with a cap and splits each side into its connected pieces.
// - The plane is n·p = d in the mesh's model space; front is n·p > d.
// - A vertex within the tolerance of the plane (relativeTolerance times the
//   mesh's largest extent) is on it and belongs to both sides, so no sliver
//   triangles are made next to it.
// - Caps get options.capMaterial, the plane normal facing out of their side
//   and planar UVs; colour and bone weights come from the section's edge.
// - The result owns its pieces; pass the same result and arena back for the
//   next cut and their storage is reused.
// - Open or non-manifold input still gives closed caps where it can and one
//   warning per cut. A rejected cut (bad plane, broken mesh) logs an error and
//   leaves the result empty: the caller keeps its mesh.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/slicing/slice_arena.h"
#include "engine/slicing/slice_mesh.h"

namespace engine {

struct SlicePlane {
  glm::vec3 normal{0.0f, 1.0f, 0.0f};  // need not be unit length
  float distance = 0.0f;               // the plane holds p with dot(normal, p) == distance
};

enum class SliceSide : std::uint8_t { Front, Back };

struct SliceOptions {
  std::uint16_t capMaterial = 1;
  float capUvScale = 1.0f;           // UV units per model unit
  float relativeTolerance = 1e-5f;   // of the mesh's largest extent
};

enum class SliceOutcome : std::uint8_t {
  Cut,       // both sides got something
  Missed,    // the mesh lies on one side (touching the plane at most): no cap
  OnPlane,   // the mesh is flat in the plane: kept whole in front
  Rejected,  // bad input, logged; no pieces
};

struct SlicePiece {
  SliceMesh mesh;
  SliceSide side = SliceSide::Front;
};

struct SliceResult {
  SliceOutcome outcome = SliceOutcome::Rejected;
  std::vector<SlicePiece> pieces;  // front pieces first
  float capArea = 0.0f;            // model units squared: the section's area
  int repairs = 0;                 // open chains closed, non-manifold edges, loops rewound
};

void Slice(const SliceMesh& mesh, const SlicePlane& plane, const SliceOptions& options, SliceArena& arena,
           SliceResult& result);

}  // namespace engine
