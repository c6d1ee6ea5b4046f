#pragma once
// engine::SkinnedMeshRenderer: a mesh deformed by a hierarchy of bones, skinned on
// the GPU with up to four weights per vertex.
//
// Bone i is the Transform of bones[i]; the mesh's bind pose i maps model space to
// that bone's space at bind time. A vertex lands at
//   sum over its weights w * bone.LocalToWorld() * bindPose * position.
// A bone whose object is gone holds its vertices at rest under this renderer.
// Data names the mesh and material as assets and the bones by local id:
//   {"mesh": {"asset": "Meshes/Player"}, "material": {"asset": "Materials/Figure"},
//    "bones": [{"ref": 3}, {"ref": 4}]}
// A MeshAsset with bones carries its bind poses, so no binding is needed.
#include <memory>
#include <vector>

#include "engine/render/drawable.h"
#include "engine/render/material_asset.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_asset.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"

namespace engine {

class SkinnedMeshRenderer final : public Drawable {
  ENGINE_TYPE(SkinnedMeshRenderer)
 public:
  const std::shared_ptr<Mesh>& GetMesh() const { return mesh_; }
  void SetMesh(std::shared_ptr<Mesh> mesh) {
    mesh_ = std::move(mesh);
    meshAsset_.reset();
  }
  const std::vector<Ref<SceneObject>>& Bones() const { return bones_; }
  void SetBones(std::vector<Ref<SceneObject>> bones) { bones_ = std::move(bones); }

  // Takes the bones' current pose as the bind pose: the mesh's vertices, given in this
  // renderer's space, sit where they are now.
  void BindCurrentPose();

  // Bone to world after the bind pose, one per bone (at most Mesh::kMaxBones).
  void BoneMatrices(std::vector<glm::mat4>& out) const;

  Bounds WorldBounds() const override;
  void AddDraws(PassBuilder& pass) const override;
  bool AddDrawsIfVisible(PassBuilder& pass, const Frustum& view) const override;

  void Reflect(FieldVisitor& v) override;

 private:
  Bounds BoundsOf(const std::vector<glm::mat4>& matrices) const;
  void Add(PassBuilder& pass, const std::vector<glm::mat4>& matrices) const;

  std::shared_ptr<Mesh> mesh_;
  std::shared_ptr<MeshAsset> meshAsset_;
  std::shared_ptr<MaterialAsset> materialAsset_;
  std::vector<Ref<SceneObject>> bones_;
};

}  // namespace engine
