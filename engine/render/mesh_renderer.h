#pragma once
// engine::MeshRenderer: draws a mesh at its object's Transform with one material.
#include <memory>

#include "engine/render/drawable.h"
#include "engine/render/mesh.h"

namespace engine {

class MeshRenderer final : public Drawable {
  ENGINE_TYPE(MeshRenderer)
 public:
  const std::shared_ptr<Mesh>& GetMesh() const { return mesh_; }
  void SetMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }

  Bounds WorldBounds() const override;
  void AddDraws(PassBuilder& pass) const override;

 private:
  std::shared_ptr<Mesh> mesh_;
};

}  // namespace engine
