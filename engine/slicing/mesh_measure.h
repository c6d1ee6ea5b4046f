#pragma once
// Measures of a slice mesh, for tests, tools and checks at bake time; they
// allocate and are not meant for the per-cut path.
#include <cstddef>

#include "engine/slicing/slice_mesh.h"

namespace engine {

// Model units cubed; positive for a closed mesh wound counter-clockwise seen from outside.
double SignedVolume(const SliceMesh& mesh);

// Edges, by position id, that are not matched by exactly one edge running the
// other way: zero for a closed, consistently wound 2-manifold.
std::size_t OpenEdgeCount(const SliceMesh& mesh);
inline bool IsClosed(const SliceMesh& mesh) { return mesh.TriangleCount() > 0 && OpenEdgeCount(mesh) == 0; }

}  // namespace engine
