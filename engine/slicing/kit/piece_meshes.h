#pragma once
// The meshes that draw a cut piece: one per submesh the piece uses, each
// holding only its own vertices, wound as the renderer draws (front faces
// counter-clockwise in its left-handed axes; a slice mesh turns the other
// way). Cap vertices are white, so a cap shows its material's colour, not
// the tint of the skin it cut through. Bone data is left out: pieces are rigid.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/mesh.h"
#include "engine/slicing/slice_mesh.h"

namespace engine {

struct PieceSubmesh {
  std::uint16_t material = 0;  // the slice mesh's submesh index
  std::shared_ptr<Mesh> mesh;
};

// In order of the submesh's first triangle.
std::vector<PieceSubmesh> MakePieceMeshes(const SliceMesh& mesh, std::uint16_t capMaterial);

}  // namespace engine
