#pragma once
// MaterialAsset: a material authored as data, shared by every renderer that
// names it.
//
//   {"type": "MaterialAsset", "fields": {"shader": "Lit", "colour": [0.2, 0.5, 1, 1],
//     "transparent": false, "blend": "Alpha", "doubleSided": false}}
#include <array>
#include <memory>
#include <span>
#include <string>

#include <glm/glm.hpp>

#include "engine/assets/data_asset.h"
#include "engine/assets/field_type.h"
#include "engine/render/material.h"

namespace engine {

inline constexpr std::array<EnumName, 2> BlendModeNames{{{"Alpha", 0}, {"Additive", 1}}};
constexpr std::span<const EnumName> EnumNames(BlendMode) { return BlendModeNames; }

class MaterialAsset final : public DataAsset {
  ENGINE_TYPE(MaterialAsset)

 public:
  // Made on first use; renderers share it, so change a Clone() instead.
  const std::shared_ptr<Material>& GetMaterial() const;

  std::string shader = Material::kLit;
  glm::vec4 colour{1.0f};
  bool transparent = false;
  BlendMode blend = BlendMode::Alpha;
  bool doubleSided = false;

  void Reflect(FieldVisitor& v) override;

 private:
  mutable std::shared_ptr<Material> material_;
};

}  // namespace engine
