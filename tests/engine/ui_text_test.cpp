/*
 * Covers text from bytes to placed glyphs: UTF-8 decoding, choice of font face, line breaking,
 * best-fit sizing and alignment. Most checks call LayoutText directly with a font family and a
 * size; the best-fit test goes through a Text component, because its size depends on the rectangle
 * that layout gives it. Glyphs refer back to the text by code point index, so tests decode the
 * string before looking characters up.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/utf8.h"
#include "support/log_capture.h"
#include "ui_test_scene.h"

namespace {

using engine::FontLibrary;
using engine::LayoutText;
using engine::TextLayoutSettings;

// A wrap width of 0 means no limit, so lines then end at newlines only.
TextLayoutSettings Size(float size, float wrap = 0.0f) {
  TextLayoutSettings settings;
  settings.fontSize = size;
  settings.wrapWidth = wrap;
  return settings;
}

TEST(UiText, MeasuresLatinCyrillicAndChineseWithTheirOwnFaces) {
  const auto family = FontLibrary::Shared().Get("Bold");
  // Stops here on null, as the comparisons with the primary face below would mean nothing.
  ASSERT_NE(family->Primary(), nullptr);
  struct Case {
    const char* name;
    std::string text;
    bool fromMainFace;
  };
  const Case cases[] = {
      {"English", "Play again", true},
      {"Russian", "Играть снова", true},
      {"Chinese", "再玩一次", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const engine::TextBlock block = LayoutText(*family, c.text, Size(40));
    // g.source counts code points, not bytes; a Cyrillic letter takes two bytes in UTF-8, so
    // indexing the raw string would hit the wrong place.
    const std::u32string decoded = engine::DecodeUtf8(c.text);
    EXPECT_GT(block.size.x, 40.0f);
    EXPECT_GT(block.size.y, 30.0f);
    ASSERT_EQ(block.lines.size(), 1u);
    for (const engine::LaidGlyph& g : block.glyphs) {
      // Glyph 0 is a font's "missing character" box.
      EXPECT_NE(g.glyph, 0) << "no face drew code point " << g.source;
      if (decoded[g.source] != U' ') {
        EXPECT_EQ(g.font == family->Primary(), c.fromMainFace);
      }
    }
  }
}

TEST(UiText, WrapsAtSpacesBetweenCjkCharactersAndAtNewlines) {
  const auto family = FontLibrary::Shared().Get("Regular");
  struct Case {
    const char* name;
    std::string text;
    float wrap;
    size_t lines;
  };
  const Case cases[] = {
      {"fits on one line", "Level 12", 400.0f, 1},
      {"breaks between words", "Tap to slice every enemy", 200.0f, 3},
      {"Russian words", "Нажмите чтобы начать игру", 250.0f, 3},
      {"Chinese breaks anywhere", "点击屏幕开始新的游戏关卡", 160.0f, 3},
      {"a long word breaks inside", "Supercalifragilistic", 100.0f, 4},
      {"newline always breaks", "Win\nLose", 0.0f, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const engine::TextBlock block = LayoutText(*family, c.text, Size(32, c.wrap));
    EXPECT_EQ(block.lines.size(), c.lines);
    for (const engine::TextLine& line : block.lines) {
      if (c.wrap > 0.0f) {
        // Holds for the long word as well, which has no space to break at and must be split
        // inside.
        EXPECT_LE(line.width, c.wrap + 1e-3f);
      }
      EXPECT_GT(line.glyphCount, 0u);
    }
    // Every code point but the newlines is placed once.
    size_t placed = 0;
    for (const engine::TextLine& line : block.lines) placed += line.glyphCount;
    // Spaces at a break are counted too: "Tap to slice every enemy" places all 24. "Win\nLose" has
    // 8 code points and places 7. Counting newlines in the raw bytes works because that byte never
    // occurs inside a multi-byte sequence.
    EXPECT_EQ(placed, engine::DecodeUtf8(c.text).size() - static_cast<size_t>(std::count(c.text.begin(), c.text.end(), '\n')));
  }
}

TEST(UiText, BestFitPicksTheLargestSizeThatFits) {
  testing_support::TestWorld world;
  engine::SceneObject& canvas = ui_test::MakeCanvas(world);
  engine::SceneObject& label = ui_test::MakeRect(canvas, "Label", {0, 0}, {300, 60});
  auto& text = label.AddComponent<engine::Text>();
  text.SetText("Revive for 100 coins");
  text.SetBestFit(true);
  text.SetBestFitRange(10, 80);
  world.GetUi().UpdateLayout();
  const float chosen = text.ResolvedFontSize();
  EXPECT_GE(chosen, 10.0f);
  // Staying below the upper limit shows that the rectangle, not the range, decided the size.
  EXPECT_LT(chosen, 80.0f);
  EXPECT_LE(text.Layout().size.y, 60.5f);
  EXPECT_LE(text.Layout().size.x, 300.5f);
  // One size up no longer fits.
  const engine::TextBlock bigger = LayoutText(text.Family(), text.GetText(), Size(chosen + 1, 300));
  // Overflow in either direction is enough, since wrapping at 300 may turn extra width into an
  // extra line.
  EXPECT_TRUE(bigger.size.y > 60.5f || bigger.size.x > 300.5f);

  // Room to spare: the maximum.
  ui_test::RectOf(label).SetSizeDelta({700, 400});
  world.GetUi().UpdateLayout();
  // The range also caps growth: a larger size might fit in 700 x 400, but 80 is the maximum.
  EXPECT_FLOAT_EQ(text.ResolvedFontSize(), 80.0f);
}

TEST(UiText, AlignsLinesInsideTheRectangle) {
  const auto family = FontLibrary::Shared().Get("Bold");
  const engine::UiRect rect{{100, 100}, {500, 300}};
  struct Case {
    const char* name;
    engine::TextAnchor anchor;
    glm::vec2 corner;  // of the text block, as fractions of the space left
  };
  const Case cases[] = {
      {"upper left", engine::TextAnchor::UpperLeft, {0, 0}},
      {"middle centre", engine::TextAnchor::MiddleCenter, {0.5f, 0.5f}},
      {"lower right", engine::TextAnchor::LowerRight, {1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::TextBlock block = LayoutText(*family, "OK", Size(40));
    // Taken before AlignText moves the block. The first baseline is still measured from the
    // block's top, so it serves as the ascent.
    const float width = block.lines[0].width, height = block.size.y, ascent = block.lines[0].baseline;
    engine::AlignText(block, rect, c.anchor);
    // The rectangle is 400 x 200, so the centred case moves the line right by half of 400 - width,
    // and the lower right case by all of it.
    EXPECT_NEAR(block.glyphs[0].pen.x, 100 + (400 - width) * c.corner.x, 1e-3f);
    EXPECT_NEAR(block.glyphs[0].pen.y, 100 + (200 - height) * c.corner.y + ascent, 1e-3f);
  }
}

TEST(UiText, MissingFontLogsOnceAndFallsBackToTheDefault) {
  testing_support::ScopedLogCapture log;
  const auto family = FontLibrary::Shared().Get("NoSuchFace-Heavy");
  // The second request must return the same family without logging again, so the fallback is
  // remembered under the missing name.
  const auto again = FontLibrary::Shared().Get("NoSuchFace-Heavy");
  EXPECT_EQ(log.Errors(), 1);
  EXPECT_TRUE(log.Contains("NoSuchFace-Heavy"));
  EXPECT_EQ(family, again);
  EXPECT_EQ(family->Primary(), FontLibrary::Shared().Get("Bold")->Primary());
  EXPECT_GT(LayoutText(*family, "Still readable", Size(30)).size.x, 0.0f);
}

TEST(UiText, DecodesUtf8AndReplacesMalformedBytes) {
  struct Case {
    const char* name;
    std::string bytes;
    std::u32string expected;
  };
  // Malformed input yields one U+FFFD per bad byte: the cut-off E5 86 gives two, and so does C0
  // AF, an overlong form of "/" that must not decode to a slash. The literal "a\x80" "b" is split
  // because b is a hex digit and would otherwise join the escape.
  const Case cases[] = {
      {"ascii", "Hi", U"Hi"},
      {"two, three and four bytes", "ж再😀", U"ж再😀"},
      {"stray continuation byte", "a\x80" "b", U"a\uFFFDb"},
      {"truncated sequence", "a\xE5\x86", U"a\uFFFD\uFFFD"},
      {"overlong slash", "\xC0\xAF", U"\uFFFD\uFFFD"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(engine::DecodeUtf8(c.bytes), c.expected);
  }
  // Encoding covers the same two-, three- and four-byte lengths in the other direction.
  EXPECT_EQ(engine::EncodeUtf8(U"ж再😀"), "ж再😀");
}

}  // namespace
