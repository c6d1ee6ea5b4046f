/*
 * Reads a font file into memory, answers metric queries from it and rasterises glyphs into the
 * shared atlas. Load sets up the stb_truetype state that the other methods use. Metrics are kept
 * in font units and scaled to the requested pixel size on each call, while bitmaps are cached by
 * glyph and size.
 */
#include "engine/ui/font.h"

#include <fstream>
#include <iterator>

#include <stb_truetype.h>


namespace engine {

struct Font::Info {
  stbtt_fontinfo font;
};

// Defined here because unique_ptr needs the complete Info type to delete it.
Font::~Font() = default;

std::shared_ptr<Font> Font::Load(const std::string& path, std::string& why, int index) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    why = "not found";
    return nullptr;
  }
  std::shared_ptr<Font> font(new Font());
  font->path_ = path;
  // stb_truetype keeps a pointer into these bytes and does not copy them, so data_ must stay
  // unchanged for as long as info_ is in use.
  font->data_.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  font->info_ = std::make_unique<Info>();
  // An empty file is turned away before stb_truetype reads its header; an index past the last face
  // also yields -1.
  const int offset = font->data_.empty() ? -1 : stbtt_GetFontOffsetForIndex(font->data_.data(), index);
  if (offset < 0 || !stbtt_InitFont(&font->info_->font, font->data_.data(), offset)) {
    why = "not a font file";
    return nullptr;
  }
  stbtt_GetFontVMetrics(&font->info_->font, &font->ascent_, &font->descent_, &font->lineGap_);
  font->hasKerning_ = font->info_->font.kern != 0 || font->info_->font.gpos != 0;
  return font;
}

int Font::GlyphIndex(char32_t codepoint) const {
  return stbtt_FindGlyphIndex(&info_->font, static_cast<int>(codepoint));
}

// Pixels divided by units per em: at 2048 units, size 32 gives 1/64, so an advance of 1280 units
// is 20 pixels.
float Font::Scale(float pixelSize) const { return stbtt_ScaleForMappingEmToPixels(&info_->font, pixelSize); }

float Font::Advance(int glyph, float pixelSize) const {
  int advance = 0, bearing = 0;
  stbtt_GetGlyphHMetrics(&info_->font, glyph, &advance, &bearing);
  return advance * Scale(pixelSize);
}

float Font::Kerning(int first, int second, float pixelSize) const {
  // Spares faces with neither a kern nor a GPOS table the lookup for each pair.
  if (!hasKerning_) return 0.0f;
  return stbtt_GetGlyphKernAdvance(&info_->font, first, second) * Scale(pixelSize);
}

const GlyphBitmap& Font::Glyph(int glyph, int pixelSize) {
  // The glyph sits above the low 16 bits, which hold the size: glyph 5 at 32 pixels is 5 * 65536 +
  // 32 = 327712.
  const uint64_t key = (static_cast<uint64_t>(glyph) << 16) | static_cast<uint64_t>(pixelSize & 0xFFFF);
  auto it = glyphs_.find(key);
  if (it != glyphs_.end()) return it->second;
  GlyphBitmap bitmap;
  const float scale = Scale(static_cast<float>(pixelSize));
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  stbtt_GetGlyphBitmapBox(&info_->font, glyph, scale, scale, &x0, &y0, &x1, &y1);
  const glm::ivec2 size(x1 - x0, y1 - y0);
  if (size.x > 0 && size.y > 0 && UiAtlas::Shared().Allocate(size, bitmap.region)) {
    std::vector<unsigned char> pixels(static_cast<size_t>(size.x) * size.y);
    stbtt_MakeGlyphBitmap(&info_->font, pixels.data(), size.x, size.y, size.x, scale, scale, glyph);
    bitmap.region.page->Write(bitmap.region.position, size, pixels.data(), size.x);
    bitmap.offset = {x0, y0};
    bitmap.drawable = true;
  }
  // Blank glyphs and failed allocations are cached as not drawable too, so they are not tried
  // again. References into an unordered_map survive later insertions.
  return glyphs_.emplace(key, bitmap).first->second;
}

}  // namespace engine
