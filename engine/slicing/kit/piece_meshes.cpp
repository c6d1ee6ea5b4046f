/*
 * Splits one slice mesh into separate render meshes, one per material index in use. The indices
 * are gathered in order of first use, then the triangles are walked once more for each, copying
 * the vertices they touch and renumbering them.
 */
#include "engine/slicing/kit/piece_meshes.h"

#include <algorithm>
#include <limits>

namespace engine {

namespace {

// Triangles beyond the end of the material list count as submesh 0, so a mesh without the list
// still draws.
std::uint16_t MaterialOf(const SliceMesh& mesh, std::size_t triangle) {
  return triangle < mesh.materials.size() ? mesh.materials[triangle] : 0;
}

Mesh::Data SubmeshData(const SliceMesh& mesh, std::uint16_t material, bool cap, std::vector<std::uint32_t>& remap) {
  constexpr std::uint32_t kUnused = std::numeric_limits<std::uint32_t>::max();
  // Numbering restarts for each submesh, so old entries must be wiped; the vector is passed in
  // only to reuse its storage.
  remap.assign(mesh.VertexCount(), kUnused);
  Mesh::Data data;
  auto vertex = [&](std::uint32_t v) {
    if (remap[v] == kUnused) {
      remap[v] = static_cast<std::uint32_t>(data.positions.size());
      data.positions.push_back(mesh.positions[v]);
      if (mesh.HasNormals()) data.normals.push_back(mesh.normals[v]);
      if (mesh.HasUvs()) data.uvs.push_back(mesh.uvs[v]);
      // Left empty for the whole cap submesh, so the colour list is either complete or absent.
      if (mesh.HasColours() && !cap) data.colours.push_back(mesh.colours[v]);
    }
    return remap[v];
  };
  for (std::size_t t = 0; t < mesh.TriangleCount(); ++t) {
    if (MaterialOf(mesh, t) != material) continue;
    const std::uint32_t a = vertex(mesh.indices[3 * t]);
    const std::uint32_t b = vertex(mesh.indices[3 * t + 1]);
    const std::uint32_t c = vertex(mesh.indices[3 * t + 2]);
    // Swapping the last two corners turns the triangle round: if 5 7 9 comes first, its vertices
    // become 0 1 2 and are stored as 0 2 1.
    data.indices.insert(data.indices.end(), {a, c, b});
  }
  return data;
}

}  // namespace

std::vector<PieceSubmesh> MakePieceMeshes(const SliceMesh& mesh, std::uint16_t capMaterial) {
  std::vector<std::uint16_t> used;
  for (std::size_t t = 0; t < mesh.TriangleCount(); ++t) {
    const std::uint16_t material = MaterialOf(mesh, t);
    if (std::find(used.begin(), used.end(), material) == used.end()) used.push_back(material);
  }
  std::vector<PieceSubmesh> out;
  std::vector<std::uint32_t> remap;
  for (const std::uint16_t material : used) {
    auto drawn = std::make_shared<Mesh>(material == capMaterial ? "Slice cap" : "Slice piece",
                                        SubmeshData(mesh, material, material == capMaterial, remap));
    // Has to follow the build, since it works from the triangles as already turned for the
    // renderer.
    if (!mesh.HasNormals()) drawn->RecalculateNormals();
    out.push_back({material, std::move(drawn)});
  }
  return out;
}

}  // namespace engine
