/*
 * Builds materials, giving each its own id and each distinct shader name a small integer key. The
 * constructor and SetShader set name and key together, so draws can be sorted and matched by key
 * without comparing strings.
 */
#include "engine/render/material.h"

#include <unordered_map>

namespace engine {
namespace {

uint64_t NextMaterialId() {
  static uint64_t next = 0;
  return ++next;
}

int KeyOfShader(const std::string& shader) {
  static std::unordered_map<std::string, int> keys;
  // The size is read before the insertion, so new names get 0, 1, 2 in turn; a known name keeps
  // its key.
  return keys.try_emplace(shader, static_cast<int>(keys.size())).first->second;
}

}  // namespace

// shaderKey_ reads shader_, so shader_ must stay declared before it in the class.
Material::Material(std::string name, std::string shader)
    : name_(std::move(name)), id_(NextMaterialId()), shader_(std::move(shader)), shaderKey_(KeyOfShader(shader_)) {}

std::shared_ptr<Material> Material::Clone() const {
  auto copy = std::make_shared<Material>(*this);
  // The copy constructor duplicated the id too. The texture pointer stays shared with the
  // original.
  copy->id_ = NextMaterialId();
  return copy;
}

void Material::SetShader(std::string shader) {
  shader_ = std::move(shader);
  shaderKey_ = KeyOfShader(shader_);
}

std::shared_ptr<Material> Material::Lit(glm::vec4 colour, std::string name) {
  auto material = std::make_shared<Material>(std::move(name), kLit);
  material->SetColour(colour);
  return material;
}

std::shared_ptr<Material> Material::Unlit(glm::vec4 colour, std::string name) {
  auto material = std::make_shared<Material>(std::move(name), kUnlit);
  material->SetColour(colour);
  return material;
}

std::shared_ptr<Material> Material::Transparent(glm::vec4 colour, BlendMode blend, std::string shader, std::string name) {
  auto material = std::make_shared<Material>(std::move(name), std::move(shader));
  material->SetColour(colour);
  material->SetTransparent(true);
  material->SetBlend(blend);
  material->SetDoubleSided(true);
  return material;
}

}  // namespace engine
