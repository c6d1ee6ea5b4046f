/*
 * Turns text into positioned glyphs in one pass, then places the block in a rectangle. LayoutText
 * adds glyphs along a pen, and when one crosses the wrap width it closes the line and slides the
 * unfinished word to the start of the next. Pens come out relative to the block's top left;
 * AlignText then shifts them into the rectangle, so it should run once on each laid block.
 */
#include "engine/ui/text_layout.h"

#include <algorithm>

#include "engine/ui/utf8.h"

namespace engine {

namespace {

// The no-break space U+00A0 is not listed, so it gives no chance to break.
bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == U'\u3000'; }

// Chinese and Japanese text has no spaces; a line may break around any such character.
bool IsCjk(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FA1F);
}

struct Builder {
  TextBlock& block;
  const std::u32string_view text;
  float lineStep;
  float ascent;

  void EndLine(size_t firstGlyph, size_t endGlyph) {
    TextLine line;
    line.firstGlyph = firstGlyph;
    line.glyphCount = endGlyph - firstGlyph;
    // Uses the number of lines already stored as this line's index: ascent 30 and step 40 give
    // baselines 30, 70, 110.
    line.baseline = ascent + lineStep * static_cast<float>(block.lines.size());
    float width = 0.0f;
    for (size_t i = firstGlyph; i < endGlyph; ++i) {
      LaidGlyph& g = block.glyphs[i];
      g.pen.y = line.baseline;
      // Updating the width at visible glyphs alone drops trailing spaces but keeps inner ones.
      if (!IsSpace(text[g.source])) width = g.pen.x + g.advance;
    }
    line.width = width;
    block.lines.push_back(line);
  }
};

}  // namespace

TextBlock LayoutText(const FontFamily& family, std::u32string_view text, const TextLayoutSettings& settings) {
  TextBlock block;
  block.fontSize = settings.fontSize;
  Font* primary = family.Primary();
  // This is the one way to get a block without lines; past it even empty text yields one line,
  // which the height sum below relies on.
  if (!primary || settings.fontSize <= 0.0f) return block;
  const float size = settings.fontSize;
  block.lineHeight = primary->LineHeight(size) * settings.lineSpacing;
  Builder builder{block, text, block.lineHeight, primary->Ascent(size)};
  const bool wrap = settings.wrapWidth > 0.0f;

  block.glyphs.reserve(text.size());
  size_t lineStart = 0;      // first glyph of the current line
  size_t breakAt = 0;        // glyph that starts the rest after the last break chance; 0: none
  float penX = 0.0f;
  FontFamily::Resolved previous;

  for (size_t i = 0; i < text.size(); ++i) {
    const char32_t c = text[i];
    if (c == U'\n') {
      builder.EndLine(lineStart, block.glyphs.size());
      lineStart = block.glyphs.size();
      breakAt = 0;
      penX = 0.0f;
      previous = {};
      continue;
    }
    const FontFamily::Resolved r = family.Find(c);
    // Glyph numbers belong to a face, so kerning applies only between neighbours from the same
    // font.
    if (previous.font == r.font && previous.font) penX += r.font->Kerning(previous.glyph, r.glyph, size);
    LaidGlyph g{r.font, r.glyph, {penX, 0.0f}, r.font->Advance(r.glyph, size), i};

    // The first glyph of a line is accepted however wide it is, so a very narrow width cannot
    // produce empty lines.
    const bool lineHasGlyphs = block.glyphs.size() > lineStart;
    if (wrap && !IsSpace(c) && lineHasGlyphs && g.pen.x + g.advance > settings.wrapWidth) {
      // Break at the last chance if there is one, else right before this glyph.
      const size_t restStart = breakAt > lineStart ? breakAt : block.glyphs.size();
      // Spaces at the break belong to the line that ends.
      size_t next = restStart;
      while (next < block.glyphs.size() && IsSpace(text[block.glyphs[next].source])) ++next;
      builder.EndLine(lineStart, next);
      // With glyphs 10 wide and a wrap width of 60, the last b of "aaa bbb" would end at 70. The
      // line closes after the space with width 30, the shift is 40, and the three b's land at 0,
      // 10 and 20.
      const float shift = next < block.glyphs.size() ? block.glyphs[next].pen.x : g.pen.x;
      for (size_t k = next; k < block.glyphs.size(); ++k) block.glyphs[k].pen.x -= shift;
      g.pen.x -= shift;
      lineStart = next;
      breakAt = 0;
    }
    block.glyphs.push_back(g);
    penX = g.pen.x + g.advance;
    previous = r;
    const char32_t after = i + 1 < text.size() ? text[i + 1] : U'\0';
    // Set after the push, so it names the glyph that would start the next line.
    if (IsSpace(c) || IsCjk(c) || IsCjk(after)) breakAt = block.glyphs.size();
  }
  builder.EndLine(lineStart, block.glyphs.size());

  for (const TextLine& line : block.lines) block.size.x = std::max(block.size.x, line.width);
  block.size.y = primary->Ascent(size) - primary->Descent(size) +
                 block.lineHeight * static_cast<float>(block.lines.size() - 1);
  return block;
}

TextBlock LayoutText(const FontFamily& family, std::string_view utf8, const TextLayoutSettings& settings) {
  // Source indices therefore count code points, not bytes.
  return LayoutText(family, DecodeUtf8(utf8), settings);
}

void AlignText(TextBlock& block, const UiRect& rect, TextAnchor anchor) {
  const int column = static_cast<int>(anchor) % 3;  // left, centre, right
  const int row = static_cast<int>(anchor) / 3;     // upper, middle, lower
  // Free space is scaled by 0, 1 or 2 halves: 80 spare pixels give an offset of 0, 40 or 80. If
  // the text is larger than the rectangle, centring overflows both sides equally.
  const float top = rect.min.y + (rect.Height() - block.size.y) * 0.5f * static_cast<float>(row);
  for (const TextLine& line : block.lines) {
    const float left = rect.min.x + (rect.Width() - line.width) * 0.5f * static_cast<float>(column);
    for (size_t i = line.firstGlyph; i < line.firstGlyph + line.glyphCount; ++i) {
      block.glyphs[i].pen += glm::vec2(left, top);
    }
  }
}

}  // namespace engine
