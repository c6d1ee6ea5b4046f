#pragma once
// Text set into lines: UTF-8 decoded, glyphs from the family's faces, kerning,
// breaks at spaces (and between any two CJK characters), words longer than the
// line broken where they must, '\n' always breaking. Canvas pixels, y down.
#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/assets/field_type.h"
#include "engine/ui/font_library.h"
#include "engine/ui/ui_rect.h"

namespace engine {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
inline constexpr EnumName kTextAnchorNames[] = {{"UpperLeft", 0},  {"UpperCenter", 1},  {"UpperRight", 2},
                                                {"MiddleLeft", 3}, {"MiddleCenter", 4}, {"MiddleRight", 5},
                                                {"LowerLeft", 6},  {"LowerCenter", 7},  {"LowerRight", 8}};
constexpr std::span<const EnumName> EnumNames(TextAnchor) { return kTextAnchorNames; }

struct LaidGlyph {
  Font* font = nullptr;
  int glyph = 0;
  glm::vec2 pen{0.0f};  // on the baseline, from the block's top left
  float advance = 0.0f;
  size_t source = 0;  // index of its code point in the decoded text
};

struct TextLine {
  size_t firstGlyph = 0, glyphCount = 0;
  float width = 0.0f;    // trailing spaces left out
  float baseline = 0.0f;  // from the block's top
};

struct TextBlock {
  std::vector<LaidGlyph> glyphs;
  std::vector<TextLine> lines;
  glm::vec2 size{0.0f};  // widest line, all lines' height
  float fontSize = 0.0f;
  float lineHeight = 0.0f;
};

struct TextLayoutSettings {
  float fontSize = 32.0f;     // canvas pixels per em
  float lineSpacing = 1.0f;   // times the font's line height
  float wrapWidth = 0.0f;     // canvas pixels; 0 or less: no wrapping
};

TextBlock LayoutText(const FontFamily& family, std::u32string_view text, const TextLayoutSettings& settings);
TextBlock LayoutText(const FontFamily& family, std::string_view utf8, const TextLayoutSettings& settings);

// Moves the block's lines inside `rect` by the anchor; lines align one by one.
void AlignText(TextBlock& block, const UiRect& rect, TextAnchor anchor);

}  // namespace engine
