#pragma once
// engine::Material: how a surface is drawn. Shared through std::shared_ptr: many
// renderers point at one material, and a renderer's colour override (for a sight
// cone turning to its alarm colour) changes that renderer only.
//
// Shaders are found by name in the assets' Shaders/ folder ("Lit", "Unlit", ...);
// a missing or broken one is reported once and drawn with the magenta fallback.
#include <cstdint>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/render/texture.h"

namespace engine {

enum class BlendMode { Alpha, Additive };

class Material {
 public:
  static constexpr const char* kLit = "Lit";
  static constexpr const char* kUnlit = "Unlit";

  explicit Material(std::string name = "Material", std::string shader = kLit);

  // A lit or unlit opaque material of one colour: what most figures and props use.
  static std::shared_ptr<Material> Lit(glm::vec4 colour, std::string name = "Lit");
  static std::shared_ptr<Material> Unlit(glm::vec4 colour, std::string name = "Unlit");
  // Alpha-blended (or additive), drawn after the opaque world, back to front.
  static std::shared_ptr<Material> Transparent(glm::vec4 colour, BlendMode blend = BlendMode::Alpha,
                                               std::string shader = kUnlit, std::string name = "Transparent");

  // A separate material with the same look and a new id, so changing it leaves
  // the original (and every renderer sharing that) alone.
  std::shared_ptr<Material> Clone() const;

  const std::string& Name() const { return name_; }
  uint64_t Id() const { return id_; }

  const std::string& Shader() const { return shader_; }
  void SetShader(std::string shader);
  int ShaderKey() const { return shaderKey_; }  // small, stable per shader name; sorts draws by program

  glm::vec4 Colour() const { return colour_; }  // RGBA 0..1
  void SetColour(glm::vec4 colour) { colour_ = colour; }
  const std::shared_ptr<Texture>& GetTexture() const { return texture_; }  // null: plain colour
  void SetTexture(std::shared_ptr<Texture> texture) { texture_ = std::move(texture); }

  bool IsTransparent() const { return transparent_; }
  void SetTransparent(bool transparent) { transparent_ = transparent; }
  BlendMode Blend() const { return blend_; }
  void SetBlend(BlendMode blend) { blend_ = blend; }
  // Both faces drawn: fans, flat cards and quads seen from either side.
  bool DoubleSided() const { return doubleSided_; }
  void SetDoubleSided(bool doubleSided) { doubleSided_ = doubleSided; }

  // Drawn in magenta: its texture failed to load.
  bool IsFallback() const { return texture_ && texture_->IsFallback(); }

  // Drawn the same way but for the colour (which goes with each draw): draws of one
  // mesh with such materials go out together.
  bool SharesDrawState(const Material& other) const {
    return shaderKey_ == other.shaderKey_ && texture_ == other.texture_ && transparent_ == other.transparent_ &&
           blend_ == other.blend_ && doubleSided_ == other.doubleSided_;
  }

 private:
  std::string name_;
  uint64_t id_;
  std::string shader_;
  int shaderKey_ = 0;
  glm::vec4 colour_{1.0f};
  std::shared_ptr<Texture> texture_;
  bool transparent_ = false;
  BlendMode blend_ = BlendMode::Alpha;
  bool doubleSided_ = false;
};

}  // namespace engine
