/*
 * Poses a mesh by its bones and passes the result to the pass builder. BoneMatrices combines each
 * bone's current transform with the mesh's bind pose; BoundsOf uses those matrices for culling and
 * Add uses them for drawing. An empty matrix list means the mesh is treated as rigid, placed by
 * this object's own transform.
 */
#include "engine/render/skinned_mesh_renderer.h"

#include <algorithm>

#include "engine/assets/field_visitor.h"
#include "engine/render/frustum.h"
#include "engine/render/pass_builder.h"
#include "engine/scene/transform.h"

namespace engine {

ENGINE_DEFINE_TYPE(SkinnedMeshRenderer, Drawable)

void SkinnedMeshRenderer::BindCurrentPose() {
  // The bind poses are stored in the mesh, so every renderer sharing it sees them change. With no
  // rotation or scale, a renderer at x = 2 and a bone at x = 3 give a shift of -1; multiplied by
  // the bone's transform it yields the renderer's own, so nothing moves at bind time.
  if (!mesh_) return;
  const glm::mat4 meshToWorld = GetTransform().LocalToWorld();
  mesh_->Modify([&](Mesh::Data& data) {
    data.bindPoses.clear();
    for (const Ref<SceneObject>& bone : bones_) {
      // An empty slot still gets an entry, since bone i and bind pose i are matched by index.
      data.bindPoses.push_back(bone ? bone->GetTransform().WorldToLocal() * meshToWorld : glm::mat4(1.0f));
    }
  });
}

void SkinnedMeshRenderer::BoneMatrices(std::vector<glm::mat4>& out) const {
  out.clear();
  if (!mesh_) return;
  const std::vector<glm::mat4>& bindPoses = mesh_->GetData().bindPoses;
  // The shortest list wins, so bones without a bind pose are left out. A mesh with no bind poses
  // gives an empty result.
  const size_t count = std::min({bones_.size(), bindPoses.size(), static_cast<size_t>(Mesh::kMaxBones)});
  const glm::mat4 rest = GetTransform().LocalToWorld();
  for (size_t i = 0; i < count; ++i) {
    const SceneObject* bone = bones_[i].Get();
    out.push_back(bone ? bone->GetTransform().LocalToWorld() * bindPoses[i] : rest);
  }
}

// Needs a mesh; callers check mesh_ first.
Bounds SkinnedMeshRenderer::BoundsOf(const std::vector<glm::mat4>& matrices) const {
  if (matrices.empty()) return mesh_->GetBounds().Transformed(GetTransform().LocalToWorld());
  // Each bone's copy of the whole mesh box: loose, but never too small.
  Bounds bounds;
  for (const glm::mat4& m : matrices) bounds.Add(mesh_->GetBounds().Transformed(m));
  return bounds;
}

Bounds SkinnedMeshRenderer::WorldBounds() const {
  if (!mesh_) return {};
  std::vector<glm::mat4> matrices;
  BoneMatrices(matrices);
  return BoundsOf(matrices);
}

void SkinnedMeshRenderer::AddDraws(PassBuilder& pass) const {
  if (!mesh_ || mesh_->TriangleCount() == 0) return;
  std::vector<glm::mat4>& matrices = pass.ScratchMatrices();
  BoneMatrices(matrices);
  Add(pass, matrices);
}

bool SkinnedMeshRenderer::AddDrawsIfVisible(PassBuilder& pass, const Frustum& view) const {
  if (!mesh_) return true;  // nothing to draw, nothing culled
  // One set of matrices, in the builder's scratch buffer, serves both the view test and the draw,
  // so the bones are walked once.
  std::vector<glm::mat4>& matrices = pass.ScratchMatrices();
  BoneMatrices(matrices);
  if (!view.Intersects(BoundsOf(matrices))) return false;
  if (mesh_->TriangleCount() > 0) Add(pass, matrices);
  return true;
}

void SkinnedMeshRenderer::Add(PassBuilder& pass, const std::vector<glm::mat4>& matrices) const {
  if (matrices.empty()) {
    pass.AddMesh(*this, *mesh_, GetTransform().LocalToWorld());
  } else {
    pass.AddSkinned(*this, *mesh_, matrices);
  }
}

void SkinnedMeshRenderer::Reflect(FieldVisitor& v) {
  Drawable::Reflect(v);
  v.Field("mesh", meshAsset_);
  // Without an asset the current mesh stays, so one given through SetMesh survives a visit.
  if (meshAsset_) mesh_ = meshAsset_->GetMesh();
  v.Field("material", materialAsset_);
  if (materialAsset_) SetMaterial(materialAsset_->GetMaterial());
  v.Field("bones", bones_);
}

}  // namespace engine
