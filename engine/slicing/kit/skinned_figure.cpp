#include "engine/slicing/kit/skinned_figure.h"

namespace engine {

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
