#include "engine/slicing/kit/skinned_figure.h"

#include <utility>

namespace engine {

std::shared_ptr<const SkinnedFigure> FigureOf(const SkinnedMeshRenderer& renderer) {
  if (!renderer.GetMesh()) return nullptr;
  auto figure = std::make_shared<SkinnedFigure>();
  const Mesh::Data& data = renderer.GetMesh()->GetData();
  SliceMesh& mesh = figure->mesh;
  mesh.positions = data.positions;
  mesh.normals = data.normals;
  mesh.uvs = data.uvs;
  mesh.colours = data.colours;
  mesh.boneIndices.assign(data.boneIndices.begin(), data.boneIndices.end());
  mesh.boneWeights = data.boneWeights;
  mesh.indices = data.indices;
  // The renderer's triangles turn the other way seen from outside (its axes are left-handed).
  for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) std::swap(mesh.indices[t + 1], mesh.indices[t + 2]);
  mesh.materials.assign(mesh.TriangleCount(), 0);
  mesh.WeldPositions();
  // Posing moves vertices, never joins or parts them: label once here.
  mesh.LabelParts();
  figure->bones = renderer.Bones();
  figure->bindPoses = data.bindPoses;
  return figure;
}

void BakePose(const SkinnedFigure& figure, const glm::mat4& worldToSpace, SliceMesh& out,
              std::vector<glm::mat4>& boneScratch) {
  const SliceMesh& in = figure.mesh;
  boneScratch.resize(figure.bindPoses.size());
  for (std::size_t b = 0; b < boneScratch.size(); ++b) {
    SceneObject* bone = b < figure.bones.size() ? figure.bones[b].Get() : nullptr;
    boneScratch[b] = bone ? worldToSpace * bone->GetTransform().LocalToWorld() * figure.bindPoses[b] : glm::mat4(1.0f);
  }
  // Copy-assignment reuses out's capacity; positions and normals are then
  // overwritten in place.
  out = in;
  if (!in.HasBones() || boneScratch.empty()) return;
  for (std::size_t v = 0; v < in.VertexCount(); ++v) {
    glm::mat4 blend(0.0f);
    for (int k = 0; k < 4; ++k) {
      const float w = in.boneWeights[v][k];
      const std::uint16_t bone = in.boneIndices[v][k];
      if (w > 0.0f && bone < boneScratch.size()) blend += w * boneScratch[bone];
    }
    if (blend[3][3] == 0.0f) continue;  // unweighted: stays at rest
    out.positions[v] = glm::vec3(blend * glm::vec4(in.positions[v], 1.0f));
    if (in.HasNormals()) {
      const glm::vec3 n = glm::mat3(blend) * in.normals[v];
      const float length = glm::length(n);
      if (length > 1e-12f) out.normals[v] = n / length;
    }
  }
}

}  // namespace engine
