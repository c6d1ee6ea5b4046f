#pragma once
// A skin's look. RendererSkinInfo dresses a character's skinned parts: each
// element gives one body slot its mesh and materials, and optionally a source
// skinned part (a template holding a SkinnedMeshRenderer) whose bone list is
// the bone binding of that mesh.
#include <memory>
#include <vector>

#include "engine/assets/field_visitor.h"
#include "engine/assets/template.h"
#include "engine/render/material_asset.h"
#include "engine/render/mesh_asset.h"
#include "meta/skins/skin_type.h"

class SkinInfo {
 public:
  virtual ~SkinInfo() = default;
  virtual void Reflect(engine::FieldVisitor&) {}
};

struct RendererSkinElement {
  ::SkinType Type = ::SkinType::None;
  std::shared_ptr<engine::MeshAsset> Mesh;
  std::vector<std::shared_ptr<engine::MaterialAsset>> Materials;
  std::shared_ptr<const engine::Template> SourceRenderer;  // may be absent

  void Reflect(engine::FieldVisitor& v) {
    v.Field("Type", Type);
    v.Field("Mesh", Mesh);
    v.Field("Materials", Materials);
    v.Field("SourceRenderer", SourceRenderer);
  }
};

class RendererSkinInfo : public SkinInfo {
 public:
  std::vector<RendererSkinElement> SkinElements;

  void Reflect(engine::FieldVisitor& v) override {
    SkinInfo::Reflect(v);
    v.Field("SkinElements", SkinElements);
  }
};
