/*
 * Lays out a string in its object's rectangle and paints the glyphs, plus an optional caret.
 * Setters only store values; Layout compares a key of its inputs with the one it last used and
 * redoes the work when they differ. That work runs in a fixed order: decode, fit, truncate, align.
 * Paint and CaretPosition both start from Layout, so they agree on positions, while PreferredSize
 * keeps a separate cache and measures without best fit.
 */
#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/field_visitor.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "engine/ui/utf8.h"

namespace engine {

ENGINE_DEFINE_TYPE(Text, Graphic)

namespace {
constexpr float kCaretWidth = 3.0f;  // canvas pixels
}

const FontFamily& Text::Family() {
  // Comparing names here lets SetFont and Reflect change the font without resetting anything.
  if (!family_ || familyName_ != fontName_) {
    family_ = FontLibrary::Shared().Get(fontName_);
    familyName_ = fontName_;
  }
  return *family_;
}

// Gathers everything the layout depends on. A new property that affects layout must be added here,
// or Layout will keep returning the old block. Colour and caret are left out because they do not
// move glyphs.
Text::Key Text::CurrentKey() {
  Key key{text_, fontName_, fontSize_, minSize_, maxSize_, lineSpacing_};
  if (const RectTransform* rect = GetSceneObject().GetComponent<RectTransform>()) {
    // The position matters as well as the size, because aligned pens are stored in canvas
    // coordinates.
    key.rectMin = rect->Rect().min;
    key.rectSize = rect->Size();
  }
  key.alignment = static_cast<int>(alignment_);
  key.horizontal = static_cast<int>(horizontalOverflow_);
  key.vertical = static_cast<int>(verticalOverflow_);
  key.bestFit = bestFit_;
  return key;
}

TextLayoutSettings Text::SettingsFor(float size, const UiRect& rect) const {
  TextLayoutSettings settings;
  settings.fontSize = size;
  settings.lineSpacing = lineSpacing_;
  // A zero-width rectangle would break after every glyph; it means "not laid out yet".
  settings.wrapWidth = horizontalOverflow_ == HorizontalWrapMode::Wrap && rect.Width() > 0.0f ? rect.Width() : 0.0f;
  return settings;
}

// Without best fit this is a single layout at fontSize. With it, whole sizes are tried by
// bisection, and the minimum size is returned even if the text overflows there.
TextBlock Text::Fit(const std::u32string& text, const UiRect& rect) {
  const FontFamily& family = Family();
  if (!bestFit_) return LayoutText(family, text, SettingsFor(fontSize_, rect));
  auto fits = [&](const TextBlock& b) {
    // Half a pixel of slack absorbs rounding in the measured sizes.
    return b.size.y <= rect.Height() + 0.5f && b.size.x <= rect.Width() + 0.5f;
  };
  // The range is narrowed to whole sizes, at least 1, and a maximum below the minimum collapses to
  // the minimum.
  int lo = static_cast<int>(std::ceil(std::max(1.0f, minSize_)));
  int hi = static_cast<int>(std::floor(std::max(static_cast<float>(lo), maxSize_)));
  TextBlock best = LayoutText(family, text, SettingsFor(static_cast<float>(lo), rect));
  if (!fits(best)) return best;
  // Fitting only gets harder as the size grows, so the largest fitting size bisects.
  while (lo < hi) {
    // Rounding up guarantees progress: with lo = 35 and hi = 36, rounding down would pick 35 again
    // forever. From 10 to 60 the first try is 35; if it fits, the next is 48. Throughout, best
    // holds the layout at lo.
    const int mid = (lo + hi + 1) / 2;
    TextBlock candidate = LayoutText(family, text, SettingsFor(static_cast<float>(mid), rect));
    if (fits(candidate)) {
      lo = mid;
      best = std::move(candidate);
    } else {
      hi = mid - 1;
    }
  }
  return best;
}

// The returned reference is to a member, so its contents change when a later call finds different
// inputs.
const TextBlock& Text::Layout() {
  const Key key = CurrentKey();
  if (cached_ && key == cachedKey_) return block_;
  // Decoding is cached apart from the layout, so moving or resizing the rectangle does not decode
  // the text again.
  if (decodedFrom_ != text_ || decoded_.empty()) {
    decoded_ = DecodeUtf8(text_);
    decodedFrom_ = text_;
  }
  const UiRect rect = UiRect::FromPositionSize(key.rectMin, key.rectSize);
  block_ = Fit(decoded_, rect);
  if (verticalOverflow_ == VerticalWrapMode::Truncate && !block_.lines.empty()) {
    Font* primary = Family().Primary();
    // The font reports descent as negative below the baseline; the sign is turned to make it a
    // distance downwards.
    const float descent = primary ? -primary->Descent(block_.fontSize) : 0.0f;
    size_t keep = 0;
    while (keep < block_.lines.size() && block_.lines[keep].baseline + descent <= rect.Height() + 0.5f) ++keep;
    // With ascent 30, descent 10 and a line step of 40, line bottoms are at 40, 80 and 120; a
    // height of 100 keeps two lines and sets the block height to 70 + 10 = 80.
    if (keep < block_.lines.size()) {
      // Line ranges follow one another without gaps, so the end of the last kept line is the new
      // glyph count.
      block_.glyphs.resize(keep == 0 ? 0 : block_.lines[keep - 1].firstGlyph + block_.lines[keep - 1].glyphCount);
      block_.lines.resize(keep);
      block_.size.y = keep == 0 ? 0.0f : block_.lines.back().baseline + descent;
    }
  }
  // Has to come after truncation, because vertical alignment uses the reduced height. It adds
  // offsets to the pens, so it runs once per fresh layout.
  AlignText(block_, rect, alignment_);
  cachedKey_ = key;
  cached_ = true;
  return block_;
}

glm::vec2 Text::PreferredSize() {
  const Key key = CurrentKey();
  if (preferred_.valid && preferred_.key == key) return preferred_.size;
  const FontFamily& family = Family();
  const std::u32string text = DecodeUtf8(text_);
  TextLayoutSettings settings;
  settings.fontSize = fontSize_;
  settings.lineSpacing = lineSpacing_;
  // Measured before wrapWidth is set, which gives the natural width; the second pass then finds
  // the height at the rectangle's current width.
  const float width = LayoutText(family, text, settings).size.x;
  if (horizontalOverflow_ == HorizontalWrapMode::Wrap && key.rectSize.x > 0.0f) settings.wrapWidth = key.rectSize.x;
  const float height = LayoutText(family, text, settings).size.y;
  preferred_ = {key, {width, height}, true};
  return preferred_.size;
}

LayoutRequest Text::RequestLayout(int axis, const RectTransform&) {
  // Axis 0 picks the width and axis 1 the height.
  return {0.0f, PreferredSize()[axis], -1.0f};
}

glm::vec3 Text::CaretPosition(size_t index) {
  const TextBlock& block = Layout();
  const RectTransform* rect = GetSceneObject().GetComponent<RectTransform>();
  Font* primary = Family().Primary();
  const float ascent = primary ? primary->Ascent(block.fontSize) : 0.0f;
  const float descent = primary ? -primary->Descent(block.fontSize) : 0.0f;
  for (const LaidGlyph& g : block.glyphs) {
    // Compares code point indices, not glyph positions, since line breaks in the text have no
    // glyph.
    if (g.source >= index) return {g.pen.x, g.pen.y - ascent, g.pen.y + descent};
  }
  if (!block.glyphs.empty()) {
    // An index beyond the last glyph puts the caret after that glyph's advance.
    const LaidGlyph& last = block.glyphs.back();
    return {last.pen.x + last.advance, last.pen.y - ascent, last.pen.y + descent};
  }
  // An empty text: where its first line would start.
  const UiRect r = rect ? rect->Rect() : UiRect{};
  // MiddleCenter is 4, giving column 1 and row 1; multiplying half the free space by 0, 1 or 2
  // selects start, middle or end.
  const int column = static_cast<int>(alignment_) % 3, row = static_cast<int>(alignment_) / 3;
  const float x = r.min.x + r.Width() * 0.5f * static_cast<float>(column);
  const float top = r.min.y + (r.Height() - (ascent + descent)) * 0.5f * static_cast<float>(row);
  return {x, top, top + ascent + descent};
}

void Text::Paint(const UiPaint& paint) {
  const TextBlock& block = Layout();
  if (block.glyphs.empty() && caretIndex_ < 0) return;
  // Size 36 at a window scale of 1.5 rasterises at 54 pixels, and one texel then covers 36 / 54 of
  // a canvas pixel. The floor of 1 also keeps the division below valid.
  const int pixelSize = std::max(1, static_cast<int>(std::lround(block.fontSize * paint.windowScale)));
  const float canvasPerTexel = block.fontSize / static_cast<float>(pixelSize);
  const bool aligned = paint.AxisAligned();
  const glm::u8vec4 colour = paint.Colour();
  for (const LaidGlyph& g : block.glyphs) {
    const GlyphBitmap& bitmap = g.font->Glyph(g.glyph, pixelSize);
    if (!bitmap.drawable) continue;
    // Chosen per glyph because glyphs may sit on different atlas pages.
    paint.list.Use(bitmap.region.page, paint.clip);
    const UiRect& uv = bitmap.region.uv;
    const glm::vec2 uvs[4] = {uv.min, {uv.max.x, uv.min.y}, uv.max, {uv.min.x, uv.max.y}};
    if (aligned) {
      // Whole window pixels keep small text crisp.
      const glm::vec2 pen = glm::round(paint.ToWindow(g.pen));
      // One bitmap texel maps to one window pixel here, so canvasPerTexel is not applied.
      const glm::vec2 min = pen + glm::vec2(bitmap.offset), max = min + glm::vec2(bitmap.region.size);
      const glm::vec2 corners[4] = {min, {max.x, min.y}, max, {min.x, max.y}};
      paint.list.AddQuad(corners, uvs, colour);
    } else {
      // The box is built in canvas units and each corner is transformed, so the glyph follows any
      // rotation.
      const glm::vec2 min = g.pen + glm::vec2(bitmap.offset) * canvasPerTexel;
      const glm::vec2 max = min + glm::vec2(bitmap.region.size) * canvasPerTexel;
      const glm::vec2 corners[4] = {paint.ToWindow(min), paint.ToWindow({max.x, min.y}), paint.ToWindow(max),
                                    paint.ToWindow({min.x, max.y})};
      paint.list.AddQuad(corners, uvs, colour);
    }
  }
  if (caretIndex_ >= 0) {
    // Nothing in the key has changed since the call above, so the inner Layout returns the same
    // cached block.
    const glm::vec3 at = CaretPosition(static_cast<size_t>(caretIndex_));
    const auto white = Sprite::White();
    paint.list.Use(white->Texture(), paint.clip);
    const glm::vec2 min(at.x - kCaretWidth * 0.5f, at.y), max(at.x + kCaretWidth * 0.5f, at.z);
    const glm::vec2 corners[4] = {paint.ToWindow(min), paint.ToWindow({max.x, min.y}), paint.ToWindow(max),
                                  paint.ToWindow({min.x, max.y})};
    const UiRect& uv = white->Uv();
    const glm::vec2 uvs[4] = {uv.min, {uv.max.x, uv.min.y}, uv.max, {uv.min.x, uv.max.y}};
    // The caret has its own colour and takes only the inherited alpha from the paint state.
    paint.list.AddQuad(corners, uvs, UiPaint::Pack(caretColour_ * glm::vec4(1.0f, 1.0f, 1.0f, paint.alpha)));
  }
}

// No cache needs clearing after the fields change; the next CurrentKey shows the difference.
void Text::Reflect(FieldVisitor& v) {
  Graphic::Reflect(v);
  v.Field("_text", text_);
  v.Field("_font", fontName_);
  v.Field("_fontSize", fontSize_);
  v.Field("_alignment", alignment_);
  v.Field("_horizontalOverflow", horizontalOverflow_);
  v.Field("_verticalOverflow", verticalOverflow_);
  v.Field("_bestFit", bestFit_);
  v.Field("_minSize", minSize_);
  v.Field("_maxSize", maxSize_);
  v.Field("_lineSpacing", lineSpacing_);
}

}  // namespace engine
