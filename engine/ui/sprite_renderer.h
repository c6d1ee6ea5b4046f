#pragma once
// A sprite drawn in the 3D scene: a quad on its object's XY plane, seen from the
// front by a camera looking along the object's +Z, sized by the sprite's texels
// over pixelsPerUnit (metres, before the object's scale) and tinted by its colour.
// It draws among the transparent draws, a lower sortingOrder first and back to
// front among equal orders. Unless given a material it makes an unlit,
// double-sided, alpha-blended one holding the sprite's picture.
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/drawable.h"
#include "engine/ui/sprite.h"

namespace engine {

class Mesh;

class SpriteRenderer final : public Drawable {
  ENGINE_TYPE(SpriteRenderer)
 public:
  // By resource path or built-in name (see sprite.h).
  void SetSprite(std::string_view path);
  const std::string& SpritePath() const { return spritePath_; }
  const std::shared_ptr<const Sprite>& GetSprite() const { return sprite_; }
  glm::vec4 Color() const { return colour_; }
  void SetColor(glm::vec4 colour);
  bool FlipX() const { return flipX_; }
  void SetFlipX(bool flip) { flipX_ = flip; }
  bool FlipY() const { return flipY_; }
  void SetFlipY(bool flip) { flipY_ = flip; }
  float PixelsPerUnit() const { return pixelsPerUnit_; }
  void SetPixelsPerUnit(float pixels);

  // Metres on the object's X and Y, before its scale.
  glm::vec2 Size() const;
  glm::mat4 QuadToWorld() const;

  Bounds WorldBounds() const override;
  void AddDraws(PassBuilder& pass) const override;

  void Reflect(FieldVisitor& v) override;

 protected:
  void Awake() override;

 private:
  void Refresh();

  std::string spritePath_ = "builtin:white";
  std::shared_ptr<const Sprite> sprite_;
  std::string loadedPath_;
  std::shared_ptr<Material> ownMaterial_;
  glm::vec4 colour_{1.0f};
  bool flipX_ = false;
  bool flipY_ = false;
  float pixelsPerUnit_ = 100.0f;
};

}  // namespace engine
