/*
 * Passes a material's settings to field visitors and builds one shared Material from them on first
 * request.
 */
#include "engine/render/material_asset.h"

#include "engine/assets/field_visitor.h"

namespace engine {

ENGINE_DEFINE_TYPE(MaterialAsset, DataAsset)

void MaterialAsset::Reflect(FieldVisitor& v) {
  DataAsset::Reflect(v);
  v.Field("shader", shader);
  v.Field("colour", colour);
  v.Field("transparent", transparent);
  v.Field("blend", blend);
  v.Field("doubleSided", doubleSided);
}

const std::shared_ptr<Material>& MaterialAsset::GetMaterial() const {
  // Later changes to the fields do not reach a material already built, so they must be filled in
  // before the first call.
  if (!material_) {
    material_ = std::make_shared<Material>(Name(), shader);
    material_->SetColour(colour);
    material_->SetTransparent(transparent);
    material_->SetBlend(blend);
    material_->SetDoubleSided(doubleSided);
  }
  return material_;
}

}  // namespace engine
