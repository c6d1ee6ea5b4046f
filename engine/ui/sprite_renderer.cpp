/*
 * Draws a sprite as a textured quad in the 3D scene. Refresh is the centre: Awake, SetSprite and
 * Reflect all end there, and it loads the sprite, copies its pixels into a render texture and
 * installs a material unless another one is set. Size, flips and the object's transform are read
 * afresh by QuadToWorld, which both WorldBounds and AddDraws use, so the bounds match what is
 * drawn.
 */
#include "engine/ui/sprite_renderer.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/assets/field_visitor.h"
#include "engine/core/log.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_primitives.h"
#include "engine/render/pass_builder.h"
#include "engine/render/texture.h"
#include "engine/scene/transform.h"

namespace engine {

ENGINE_DEFINE_TYPE(SpriteRenderer, Drawable)

namespace {

const std::shared_ptr<Mesh>& UnitQuad() {
  static const std::shared_ptr<Mesh> quad = CreateQuadMesh(glm::vec2(1.0f));
  return quad;
}

// The sprite's part of its texture as RGBA (alpha-only atlas shapes white), rows
// from the bottom so the quad's v = 0 edge shows the picture's bottom. Sprites
// live for the process, and so do these.
std::shared_ptr<Texture> PictureOf(const Sprite& sprite) {
  static std::map<const Sprite*, std::shared_ptr<Texture>> pictures;
  if (auto it = pictures.find(&sprite); it != pictures.end()) return it->second;
  const UiTexture& source = *sprite.Texture();
  const glm::vec2 size(source.Size());
  // Rounding outwards restores the whole texels that an inset uv cuts through: a span from 10.5 to
  // 105.5 becomes 10 to 106, 96 texels.
  const glm::ivec2 min = glm::clamp(glm::ivec2(glm::floor(sprite.Uv().min * size)), glm::ivec2(0), source.Size());
  const glm::ivec2 max = glm::clamp(glm::ivec2(glm::ceil(sprite.Uv().max * size)), min + 1, source.Size());
  const glm::ivec2 extent = max - min;
  std::vector<uint8_t> rgba(static_cast<size_t>(extent.x) * extent.y * 4);
  const int bytes = source.BytesPerPixel();
  for (int y = 0; y < extent.y; ++y) {
    for (int x = 0; x < extent.x; ++x) {
      const uint8_t* from = &source.Pixels()[(static_cast<size_t>(min.y + y) * source.Size().x + (min.x + x)) * bytes];
      // Rows are written in reverse: with 96 rows, source row 0 lands in row 95.
      uint8_t* to = &rgba[(static_cast<size_t>(extent.y - 1 - y) * extent.x + x) * 4];
      if (bytes == 4) {
        std::copy_n(from, 4, to);
      } else {
        to[0] = to[1] = to[2] = 255;
        to[3] = from[0];
      }
    }
  }
  auto picture = std::make_shared<Texture>(sprite.Name(), extent, std::move(rgba));
  pictures.emplace(&sprite, picture);
  return picture;
}

}  // namespace

void SpriteRenderer::Awake() { Refresh(); }

void SpriteRenderer::SetSprite(std::string_view path) {
  spritePath_ = std::string(path);
  Refresh();
}

void SpriteRenderer::SetColor(glm::vec4 colour) {
  colour_ = colour;
  SetColourOverride(colour_);
}

void SpriteRenderer::SetPixelsPerUnit(float pixels) {
  // Written as a negated comparison so that NaN is refused as well as zero and negatives; Size
  // divides by this value.
  if (!(pixels > 0.0f)) {
    LogWarning("SpriteRenderer on '" + GetSceneObject().Name() + "': pixels per unit must be above 0; keeping " +
               std::to_string(pixelsPerUnit_));
    return;
  }
  pixelsPerUnit_ = pixels;
}

void SpriteRenderer::Refresh() {
  // Comes before the early return so that a changed colour is applied even when the sprite stays
  // the same.
  SetColourOverride(colour_);
  if (sprite_ && loadedPath_ == spritePath_) return;
  sprite_ = Sprite::Load(spritePath_.empty() ? "builtin:white" : spritePath_);
  // Stores the path as requested, not the fallback name, so an empty path also matches on the next
  // call.
  loadedPath_ = spritePath_;
  // A material given from outside stays; only the one made here follows the sprite.
  if (GetMaterial() && GetMaterial() != ownMaterial_) return;
  ownMaterial_ = Material::Transparent(glm::vec4(1.0f), BlendMode::Alpha, Material::kUnlit, "Sprite " + sprite_->Name());
  // Flipping one axis mirrors the quad and reverses its winding; drawing both sides keeps it
  // visible.
  ownMaterial_->SetDoubleSided(true);
  ownMaterial_->SetTexture(PictureOf(*sprite_));
  SetMaterial(ownMaterial_);
}

glm::vec2 SpriteRenderer::Size() const {
  // 96 texels at 100 pixels per unit give 0.96 metres; before a sprite is loaded the size is zero.
  return sprite_ ? sprite_->Size() / pixelsPerUnit_ : glm::vec2(0.0f);
}

glm::mat4 SpriteRenderer::QuadToWorld() const {
  const glm::vec2 size = Size();
  const glm::vec3 scale(size.x * (flipX_ ? -1.0f : 1.0f), size.y * (flipY_ ? -1.0f : 1.0f), 1.0f);
  // The sprite's scale applies first, in the object's own space, so flips mirror about the
  // object's origin and its rotation and scale follow.
  return GetTransform().LocalToWorld() * glm::scale(glm::mat4(1.0f), scale);
}

Bounds SpriteRenderer::WorldBounds() const {
  Bounds bounds;
  const glm::mat4 toWorld = QuadToWorld();
  // All four corners are needed because a rotated quad's extremes can lie at any of them.
  for (const glm::vec2 corner : {glm::vec2(-0.5f, -0.5f), glm::vec2(0.5f, -0.5f), glm::vec2(0.5f), glm::vec2(-0.5f, 0.5f)}) {
    bounds.Add(glm::vec3(toWorld * glm::vec4(corner, 0.0f, 1.0f)));
  }
  return bounds;
}

void SpriteRenderer::AddDraws(PassBuilder& pass) const {
  // A missing sprite or a fully transparent tint adds no draw.
  if (!sprite_ || colour_.a <= 0.0f) return;
  pass.AddMesh(*this, *UnitQuad(), QuadToWorld());
}

void SpriteRenderer::Reflect(FieldVisitor& v) {
  Drawable::Reflect(v);
  v.Field("_sprite", spritePath_);
  v.Field("_color", colour_);
  v.Field("_flipX", flipX_);
  v.Field("_flipY", flipY_);
  v.Field("_pixelsPerUnit", pixelsPerUnit_);
  // Sorting values sit behind accessors, so each goes through a local that the visitor can read or
  // overwrite and is then set back.
  int order = SortingOrder();
  v.Field("_sortingOrder", order);
  SetSortingOrder(order);
  std::string layerName = SortingLayerName();
  v.Field("_sortingLayerName", layerName);
  SetSortingLayerName(std::move(layerName));
  // The field has already been overwritten here, so there is no earlier value to keep as
  // SetPixelsPerUnit does; it falls back to the default.
  if (!(pixelsPerUnit_ > 0.0f)) {
    LogWarning("SpriteRenderer: _pixelsPerUnit must be above 0; using 100");
    pixelsPerUnit_ = 100.0f;
  }
  // Must follow the fields, since it acts on the path and colour they may have changed.
  Refresh();
}

}  // namespace engine
