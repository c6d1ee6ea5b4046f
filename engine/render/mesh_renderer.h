#pragma once
// engine::MeshRenderer: draws a mesh at its object's Transform with one material.
// Data names both as assets: {"mesh": {"asset": "Meshes/Crate"}, "material": {"asset": "Materials/Wood"}}.
#include <memory>

#include "engine/render/drawable.h"
#include "engine/render/material_asset.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_asset.h"

namespace engine {

class MeshRenderer final : public Drawable {
  ENGINE_TYPE(MeshRenderer)
 public:
  const std::shared_ptr<Mesh>& GetMesh() const { return mesh_; }
  void SetMesh(std::shared_ptr<Mesh> mesh) {
    mesh_ = std::move(mesh);
    meshAsset_.reset();
  }

  Bounds WorldBounds() const override;
  void AddDraws(PassBuilder& pass) const override;
  bool AddDrawsIfVisible(PassBuilder& pass, const Frustum& view) const override;

  void Reflect(FieldVisitor& v) override;

 private:
  std::shared_ptr<Mesh> mesh_;
  std::shared_ptr<MeshAsset> meshAsset_;
  std::shared_ptr<MaterialAsset> materialAsset_;
};

}  // namespace engine
