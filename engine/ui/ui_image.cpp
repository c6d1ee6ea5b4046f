/*
 * Turns a sprite and a rectangle into triangles on the frame's draw list. Paint selects the
 * sprite's texture and clip first, then branches by type: simple, sliced and straight fills all
 * end in PaintSimple quads, while a radial fill builds its own triangle fan. The sprite is
 * resolved lazily from its path, so painting and layout requests both go through GetSprite rather
 * than the cached pointer.
 */
#include "engine/ui/ui_image.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/assets/field_visitor.h"
#include "engine/ui/rect_transform.h"

namespace engine {

ENGINE_DEFINE_TYPE(UiImage, Graphic)

namespace {

glm::vec2 Lerp(const UiRect& r, glm::vec2 t) { return r.min + r.Size() * t; }

}  // namespace

const std::shared_ptr<const Sprite>& UiImage::GetSprite() {
  // Setting a path only changes spritePath_; the load happens here, once, when it differs from
  // loadedPath_. The null test covers the first call with no path, when both strings are empty and
  // still equal.
  if (loadedPath_ != spritePath_ || !sprite_) {
    sprite_ = spritePath_.empty() ? Sprite::White() : Sprite::Load(spritePath_);
    loadedPath_ = spritePath_;
  }
  return sprite_;
}

void UiImage::SetSprite(std::shared_ptr<const Sprite> sprite) {
  sprite_ = std::move(sprite);
  // Recording the sprite's own name as already loaded makes GetSprite keep this object instead of
  // loading by path. A null sprite empties both paths, so the next GetSprite returns the white
  // one.
  spritePath_ = sprite_ ? sprite_->Name() : std::string();
  loadedPath_ = spritePath_;
}

void UiImage::SetSprite(std::string_view path) { spritePath_ = std::string(path); }

void UiImage::SetFillAmount(float amount) { fillAmount_ = glm::clamp(amount, 0.0f, 1.0f); }

LayoutRequest UiImage::RequestLayout(int axis, const RectTransform&) {
  // Without a path the image asks for no room. The negative flexible size means no request:
  // UiLayout::Measure skips values below zero.
  const float size = spritePath_.empty() ? 0.0f : GetSprite()->Size()[axis];
  return {0.0f, size, -1.0f};
}

void UiImage::Paint(const UiPaint& paint) {
  const Sprite& sprite = *GetSprite();
  paint.list.Use(sprite.Texture(), paint.clip);
  switch (type_) {
    case ImageType::Sliced:
      // A sprite without borders is drawn as a simple one, so preserveAspect_ applies to it as
      // well.
      if (sprite.HasBorder()) return PaintSliced(paint);
      break;
    case ImageType::Filled:
      return PaintFilled(paint);
    case ImageType::Simple:
      break;
  }
  UiRect rect = paint.rect.Rect();
  if (preserveAspect_ && sprite.Size().x > 0.0f && sprite.Size().y > 0.0f) {
    // The smaller ratio fits the whole sprite, and the pivot shares out the spare room. A 100x50
    // sprite in a 200x200 rectangle gets scale 2 and size 200x100; with a pivot of 0.5 in y, 50
    // pixels stay free above and below.
    const float scale = std::min(rect.Width() / sprite.Size().x, rect.Height() / sprite.Size().y);
    const glm::vec2 size = sprite.Size() * scale;
    const glm::vec2 min = rect.min + (rect.Size() - size) * paint.rect.Pivot();
    rect = {min, min + size};
  }
  PaintSimple(paint, rect, sprite.Uv());
}

void UiImage::PaintSimple(const UiPaint& paint, const UiRect& r, const UiRect& uv) {
  if (r.Empty()) return;
  const glm::vec2 corners[4] = {paint.ToWindow(r.min), paint.ToWindow({r.max.x, r.min.y}), paint.ToWindow(r.max),
                                paint.ToWindow({r.min.x, r.max.y})};
  const glm::vec2 uvs[4] = {uv.min, {uv.max.x, uv.min.y}, uv.max, {uv.min.x, uv.max.y}};
  paint.list.AddQuad(corners, uvs, paint.Colour());
}

void UiImage::PaintSliced(const UiPaint& paint) {
  const Sprite& sprite = *GetSprite();
  const UiRect& r = paint.rect.Rect();
  const glm::vec4 texels = sprite.Border();  // left, top, right, bottom
  glm::vec2 lead(texels.x, texels.y), trail(texels.z, texels.w);
  lead *= borderScale_;
  trail *= borderScale_;
  // Borders wider than the rectangle shrink together so the corners never cross.
  for (int axis = 0; axis < 2; ++axis) {
    const float sum = lead[axis] + trail[axis];
    if (sum > r.Size()[axis] && sum > 0.0f) {
      // Borders of 30 and 10 in a width of 20 give k = 0.5, so they become 15 and 5 and meet
      // exactly.
      const float k = r.Size()[axis] / sum;
      lead[axis] *= k;
      trail[axis] *= k;
    }
  }
  const std::array<float, 4> xs = {r.min.x, r.min.x + lead.x, r.max.x - trail.x, r.max.x};
  const std::array<float, 4> ys = {r.min.y, r.min.y + lead.y, r.max.y - trail.y, r.max.y};
  const UiRect& uv = sprite.Uv();
  const glm::vec2 uvPerTexel = uv.Size() / sprite.Size();
  // Texture cuts use the unscaled texel borders, so a scaled or shrunken border still shows its
  // whole strip of the sprite.
  const std::array<float, 4> us = {uv.min.x, uv.min.x + texels.x * uvPerTexel.x, uv.max.x - texels.z * uvPerTexel.x, uv.max.x};
  const std::array<float, 4> vs = {uv.min.y, uv.min.y + texels.y * uvPerTexel.y, uv.max.y - texels.w * uvPerTexel.y, uv.max.y};
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 3; ++x) {
      if (x == 1 && y == 1 && !fillCenter_) continue;
      PaintSimple(paint, {{xs[x], ys[y]}, {xs[x + 1], ys[y + 1]}}, {{us[x], vs[y]}, {us[x + 1], vs[y + 1]}});
    }
  }
}

void UiImage::PaintFilled(const UiPaint& paint) {
  if (fillAmount_ <= 0.0f) return;
  if (fillMethod_ == FillMethod::Radial360) return PaintRadial(paint);
  const Sprite& sprite = *GetSprite();
  UiRect r = paint.rect.Rect();
  UiRect uv = sprite.Uv();
  // Horizontal treats every origin but Right as Left, and Vertical every origin but Top as Bottom;
  // a vertical fill left at the default origin therefore rises from the bottom.
  const int axis = fillMethod_ == FillMethod::Horizontal ? 0 : 1;
  // Left and Top start at the low coordinate, y being down.
  const bool fromLow = fillMethod_ == FillMethod::Horizontal ? fillOrigin_ != FillOrigin::Right : fillOrigin_ == FillOrigin::Top;
  const float a = fillAmount_;
  if (fromLow) {
    // Rectangle and texture are cut by the same share, so the sprite is revealed rather than
    // squeezed: 0.25 of a 200 wide rectangle draws 50 pixels with the first quarter of the
    // texture.
    r.max[axis] = r.min[axis] + r.Size()[axis] * a;
    uv.max[axis] = uv.min[axis] + uv.Size()[axis] * a;
  } else {
    r.min[axis] = r.max[axis] - r.Size()[axis] * a;
    uv.min[axis] = uv.max[axis] - uv.Size()[axis] * a;
  }
  PaintSimple(paint, r, uv);
}

// Builds a fan from the centre along the rectangle's rim: the start point, each corner the sweep
// passes, then the end point. On a square, a clockwise quarter from Bottom passes the bottom left
// corner and ends at the middle of the left side, giving two triangles.
void UiImage::PaintRadial(const UiPaint& paint) {
  const Sprite& sprite = *GetSprite();
  const UiRect& r = paint.rect.Rect();
  if (r.Empty()) return;
  const glm::vec2 centre = r.Center();
  const glm::vec2 half = r.Size() * 0.5f;
  glm::vec2 start(0.0f, 1.0f);  // Bottom, y down
  if (fillOrigin_ == FillOrigin::Right) start = {1.0f, 0.0f};
  if (fillOrigin_ == FillOrigin::Top) start = {0.0f, -1.0f};
  if (fillOrigin_ == FillOrigin::Left) start = {-1.0f, 0.0f};
  const float direction = fillClockwise_ ? 1.0f : -1.0f;
  const float sweep = 2.0f * std::numbers::pi_v<float> * fillAmount_;
  // With y down, a positive angle turns clockwise on screen.
  auto turn = [&](float angle) {
    const float a = angle * direction, c = std::cos(a), s = std::sin(a);
    return glm::vec2(start.x * c - start.y * s, start.x * s + start.y * c);
  };
  // A ray from the centre leaves through whichever side it meets first. With half sizes 100 and
  // 50, direction (0.6, 0.8) gives tx 166.7 and ty 62.5, so the point lies at (37.5, 50) from the
  // centre. The threshold avoids dividing by zero along an axis.
  auto onEdge = [&](glm::vec2 d) {
    const float tx = std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : INFINITY;
    const float ty = std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : INFINITY;
    return centre + d * std::min(tx, ty);
  };
  // Measures the angle from the start direction the way the fill turns, wrapped to 0..2 pi so it
  // can be compared with the sweep.
  auto angleOf = [&](glm::vec2 p) {
    const glm::vec2 d = glm::normalize(p - centre);
    float a = std::atan2(start.x * d.y - start.y * d.x, glm::dot(start, d)) * direction;
    if (a < 0.0f) a += 2.0f * std::numbers::pi_v<float>;
    return a;
  };
  std::vector<std::pair<float, glm::vec2>> corners;
  for (glm::vec2 c : {r.min, glm::vec2(r.max.x, r.min.y), r.max, glm::vec2(r.min.x, r.max.y)}) {
    const float a = angleOf(c);
    if (a < sweep) corners.push_back({a, c});
  }
  // The rim must run in sweep order, or the fan's triangles would overlap.
  std::sort(corners.begin(), corners.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<glm::vec2> rim{onEdge(start)};
  for (const auto& c : corners) rim.push_back(c.second);
  rim.push_back(onEdge(turn(sweep)));

  const UiRect& uv = sprite.Uv();
  // Texture coordinates follow the position in the rectangle, so the sweep uncovers the sprite
  // without distorting it.
  auto uvOf = [&](glm::vec2 p) { return Lerp(uv, (p - r.min) / r.Size()); };
  const glm::u8vec4 colour = paint.Colour();
  const uint32_t hub = paint.list.AddVertex(paint.ToWindow(centre), uvOf(centre), colour);
  uint32_t previous = paint.list.AddVertex(paint.ToWindow(rim[0]), uvOf(rim[0]), colour);
  for (size_t i = 1; i < rim.size(); ++i) {
    const uint32_t next = paint.list.AddVertex(paint.ToWindow(rim[i]), uvOf(rim[i]), colour);
    paint.list.AddTriangle(hub, previous, next);
    previous = next;
  }
}

void UiImage::Reflect(FieldVisitor& v) {
  Graphic::Reflect(v);
  // Only the path is visited, not the loaded sprite; a changed path differs from loadedPath_ and
  // is picked up by the next GetSprite.
  v.Field("_sprite", spritePath_);
  v.Field("_type", type_);
  v.Field("_fillMethod", fillMethod_);
  v.Field("_fillOrigin", fillOrigin_);
  v.Field("_fillAmount", fillAmount_);
  v.Field("_fillClockwise", fillClockwise_);
  v.Field("_fillCenter", fillCenter_);
  v.Field("_preserveAspect", preserveAspect_);
  v.Field("_borderScale", borderScale_);
}

}  // namespace engine
