#pragma once
// A TrueType face read with stb_truetype, and its rasterised glyphs in the shared
// atlas. Sizes are pixels per em; metrics come back in those pixels.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/ui_atlas.h"

namespace engine {

struct GlyphBitmap {
  bool drawable = false;  // false for blanks and when the atlas is full
  AtlasRegion region;
  glm::ivec2 offset{0};  // top left of the bitmap from the pen on the baseline, raster pixels
};

class Font {
 public:
  // Null, with the reason, when the file cannot be read as a font. `index` picks a
  // face inside a collection (.ttc).
  static std::shared_ptr<Font> Load(const std::string& path, std::string& why, int index = 0);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  const std::string& Path() const { return path_; }
  // 0 when the face has no glyph for it.
  int GlyphIndex(char32_t codepoint) const;
  float Scale(float pixelSize) const;  // font units to pixels
  float Ascent(float pixelSize) const { return ascent_ * Scale(pixelSize); }
  float Descent(float pixelSize) const { return descent_ * Scale(pixelSize); }  // below the baseline, negative
  float LineHeight(float pixelSize) const { return (ascent_ - descent_ + lineGap_) * Scale(pixelSize); }
  float Advance(int glyph, float pixelSize) const;
  float Kerning(int first, int second, float pixelSize) const;

  // Rasterised once per glyph and whole pixel size.
  const GlyphBitmap& Glyph(int glyph, int pixelSize);

 private:
  Font() = default;

  struct Info;
  std::string path_;
  std::vector<unsigned char> data_;
  std::unique_ptr<Info> info_;
  int ascent_ = 0, descent_ = 0, lineGap_ = 0;
  bool hasKerning_ = false;
  std::unordered_map<uint64_t, GlyphBitmap> glyphs_;
};

}  // namespace engine
