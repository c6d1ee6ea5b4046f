#pragma once
// A sprite: a rectangle of a texture, with optional 9-slice borders. Loaded by
// resource path ("Sprites/Coin" is Resources/Sprites/Coin.png) or one of the
// built-in shapes drawn from the shared atlas:
//   "builtin:white"    a plain block
//   "builtin:rounded"  a rounded rectangle (corner radius 40 texels, borders 44) for buttons and panels
//   "builtin:circle"   a disc
// A sprite that cannot be found logs one error naming it and draws white.
#include <memory>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_texture.h"

namespace engine {

class Sprite {
 public:
  Sprite(std::string name, std::shared_ptr<const UiTexture> texture, UiRect uv, glm::vec2 size, glm::vec4 border);

  static std::shared_ptr<const Sprite> White();
  static std::shared_ptr<const Sprite> RoundedRect();
  static std::shared_ptr<const Sprite> Circle();
  // Cached by path for the process; the white sprite (and one error) when missing.
  static std::shared_ptr<const Sprite> Load(std::string_view path);

  const std::string& Name() const { return name_; }
  const std::shared_ptr<const UiTexture>& Texture() const { return texture_; }
  const UiRect& Uv() const { return uv_; }
  glm::vec2 Size() const { return size_; }      // texels
  glm::vec4 Border() const { return border_; }  // texels: left, top, right, bottom
  bool HasBorder() const { return border_ != glm::vec4(0.0f); }

 private:
  std::string name_;
  std::shared_ptr<const UiTexture> texture_;
  UiRect uv_;
  glm::vec2 size_;
  glm::vec4 border_;
};

}  // namespace engine
