/*
 * Hands a mesh, with its object's world matrix, to the pass being filled, optionally testing its
 * world bounds against the view first. The mesh comes from SetMesh or from an asset resolved in
 * Reflect.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/assets/field_visitor.h"
#include "engine/render/frustum.h"
#include "engine/render/pass_builder.h"
#include "engine/scene/transform.h"

namespace engine {

ENGINE_DEFINE_TYPE(MeshRenderer, Drawable)

Bounds MeshRenderer::WorldBounds() const {
  if (!mesh_) return {};
  return mesh_->GetBounds().Transformed(GetTransform().LocalToWorld());
}

void MeshRenderer::AddDraws(PassBuilder& pass) const {
  if (!mesh_ || mesh_->TriangleCount() == 0) return;
  pass.AddMesh(*this, *mesh_, GetTransform().LocalToWorld());
}

// False means culled and nothing else; an empty mesh inside the view still returns true.
bool MeshRenderer::AddDrawsIfVisible(PassBuilder& pass, const Frustum& view) const {
  if (!mesh_) return true;  // nothing to draw, nothing culled
  const glm::mat4 model = GetTransform().LocalToWorld();
  if (!view.Intersects(mesh_->GetBounds().Transformed(model))) return false;
  if (mesh_->TriangleCount() > 0) pass.AddMesh(*this, *mesh_, model);
  return true;
}

void MeshRenderer::Reflect(FieldVisitor& v) {
  Drawable::Reflect(v);
  v.Field("mesh", meshAsset_);
  // Must follow the field visit, which may set the asset; without one, a mesh given to SetMesh
  // stays.
  if (meshAsset_) mesh_ = meshAsset_->GetMesh();
  v.Field("material", materialAsset_);
  if (materialAsset_) SetMaterial(materialAsset_->GetMaterial());
}

}  // namespace engine
