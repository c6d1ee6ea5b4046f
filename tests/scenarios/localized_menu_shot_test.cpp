// The menu drawn in English, Chinese and Russian (the device language given with
// --language): the play button's caption is drawn in each, differs between them, and
// shows no missing-glyph boxes. Set CUTLINE_RENDER_SHOTS to a folder to keep the
// pictures; without a GL context (no display) the test is skipped.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <stb/stb_image.h>

#include "game_driver.h"
#include "support/test_world.h"

namespace {

using testing_support::GameDriver;
using testing_support::TempFolder;

// Which pixels of a box of the picture are caption ink (the white text on the orange button).
struct InkMask {
  int width = 0;
  int height = 0;
  std::vector<bool> ink;

  bool At(int x, int y) const { return ink[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)]; }
  int Count() const { return static_cast<int>(std::count(ink.begin(), ink.end(), true)); }
};

// Null when the file is not a picture.
InkMask CaptionInk(const std::string& file, int centreX, int centreY, int halfWidth, int halfHeight) {
  int width = 0, height = 0, channels = 0;
  std::unique_ptr<unsigned char, void (*)(void*)> pixels(stbi_load(file.c_str(), &width, &height, &channels, 4),
                                                         stbi_image_free);
  InkMask mask;
  if (!pixels) return mask;
  mask.width = 2 * halfWidth;
  mask.height = 2 * halfHeight;
  mask.ink.assign(static_cast<size_t>(mask.width) * static_cast<size_t>(mask.height), false);
  for (int y = 0; y < mask.height; ++y) {
    for (int x = 0; x < mask.width; ++x) {
      const int px = centreX - halfWidth + x, py = centreY - halfHeight + y;
      if (px < 0 || py < 0 || px >= width || py >= height) continue;
      const unsigned char* c = pixels.get() + (static_cast<size_t>(py) * static_cast<size_t>(width) + static_cast<size_t>(px)) * 4;
      mask.ink[static_cast<size_t>(y) * static_cast<size_t>(mask.width) + static_cast<size_t>(x)] = c[1] > 190 && c[2] > 190;
    }
  }
  return mask;
}

struct Box {
  int left, right, top, bottom;  // inclusive
};

// The glyphs as runs of columns with ink, each with its ink's bounding box.
std::vector<Box> GlyphRuns(const InkMask& mask) {
  std::vector<Box> runs;
  auto columnHasInk = [&mask](int x) {
    for (int y = 0; y < mask.height; ++y) {
      if (mask.At(x, y)) return true;
    }
    return false;
  };
  for (int x = 0; x < mask.width; ++x) {
    if (!columnHasInk(x)) continue;
    Box box{x, x, mask.height, -1};
    while (box.right + 1 < mask.width && columnHasInk(box.right + 1)) ++box.right;
    for (int cx = box.left; cx <= box.right; ++cx) {
      for (int y = 0; y < mask.height; ++y) {
        if (mask.At(cx, y)) box.top = std::min(box.top, y), box.bottom = std::max(box.bottom, y);
      }
    }
    runs.push_back(box);
    x = box.right;
  }
  return runs;
}

// A missing glyph is drawn as a hollow rectangle: inked all round its edges, empty inside.
bool LooksLikeMissingGlyphBox(const InkMask& mask, const Box& box) {
  const int w = box.right - box.left + 1, h = box.bottom - box.top + 1;
  if (w < 6 || h < 10) return false;
  auto rowShare = [&](int y) {
    int n = 0;
    for (int x = box.left; x <= box.right; ++x) n += mask.At(x, y) ? 1 : 0;
    return static_cast<float>(n) / static_cast<float>(w);
  };
  auto columnShare = [&](int x) {
    int n = 0;
    for (int y = box.top; y <= box.bottom; ++y) n += mask.At(x, y) ? 1 : 0;
    return static_cast<float>(n) / static_cast<float>(h);
  };
  const float edges = std::min({std::max(rowShare(box.top), rowShare(box.top + 1)),
                                std::max(rowShare(box.bottom), rowShare(box.bottom - 1)),
                                std::max(columnShare(box.left), columnShare(box.left + 1)),
                                std::max(columnShare(box.right), columnShare(box.right - 1))});
  int inside = 0, all = 0;
  for (int y = box.top + h / 4; y <= box.bottom - h / 4; ++y) {
    for (int x = box.left + w / 4; x <= box.right - w / 4; ++x) {
      ++all;
      inside += mask.At(x, y) ? 1 : 0;
    }
  }
  return edges > 0.85f && all > 0 && inside < all / 20;
}

int Difference(const InkMask& a, const InkMask& b) {
  int differ = 0;
  for (size_t i = 0; i < a.ink.size() && i < b.ink.size(); ++i) differ += a.ink[i] != b.ink[i] ? 1 : 0;
  return differ;
}

TEST(LocalizedMenuShot, ThePlayButtonSpeaksEachLanguageWithRealGlyphs) {
  TempFolder temp;
  const char* keep = std::getenv("CUTLINE_RENDER_SHOTS");
  const std::string folder = keep && *keep ? std::string(keep) : temp.Path();
  std::filesystem::create_directories(folder);

  struct Caption {
    std::string language;
    InkMask ink;
  };
  std::vector<Caption> captions;
  for (const std::string language : {"en", "zh", "ru"}) {
    SCOPED_TRACE(language);
    GameDriver game(temp.Path() + "/data-" + language, "5", {"--language", language});
    const nlohmann::json menu = game.WaitFor([](const nlohmann::json& s) {
      return GameDriver::Shows(s, "MenuScreen") && !GameDriver::ButtonPath(s, "ChangeGameStateButton").empty();
    });
    ASSERT_FALSE(menu.is_null()) << game.Errors();
    const std::string file = folder + "/menu-" + language + ".png";
    game.Send("wait 60\nscreenshot " + file);
    ASSERT_FALSE(game.State().is_null()) << game.Errors();
    if (!std::filesystem::exists(file) && game.Errors().find("no GL context") != std::string::npos) {
      GTEST_SKIP() << "no GL context to draw with: " << game.Errors();
    }
    EXPECT_EQ(game.Errors().find("LocalizedText"), std::string::npos) << game.Errors();

    const std::string play = GameDriver::ButtonPath(menu, "ChangeGameStateButton");
    int x = -1, y = -1;
    for (const nlohmann::json& button : menu["buttons"]) {
      if (button.value("path", "") == play) x = button.value("x", -1), y = button.value("y", -1);
    }
    // The caption's box inside the button, clear of its rounded rim and highlight.
    InkMask ink = CaptionInk(file, x, y, 190, 48);
    ASSERT_GT(ink.width, 0) << file;
    const int area = ink.width * ink.height;
    EXPECT_GT(ink.Count(), area / 40) << "the caption is drawn";
    EXPECT_LT(ink.Count(), area / 2) << "the caption is text, not a white box";

    const std::vector<Box> glyphs = GlyphRuns(ink);
    EXPECT_GE(glyphs.size(), 2u) << "each caption has at least two glyphs";
    for (const Box& glyph : glyphs) {
      EXPECT_FALSE(LooksLikeMissingGlyphBox(ink, glyph))
          << "a missing-glyph box at columns " << glyph.left << ".." << glyph.right;
    }
    EXPECT_EQ(game.Quit(), 0) << game.Errors();
    captions.push_back({language, std::move(ink)});
  }

  for (size_t i = 0; i < captions.size(); ++i) {
    for (size_t j = i + 1; j < captions.size(); ++j) {
      const int least = std::min(captions[i].ink.Count(), captions[j].ink.Count());
      EXPECT_GT(Difference(captions[i].ink, captions[j].ink), least / 3)
          << captions[i].language << " and " << captions[j].language << " draw the same caption";
    }
  }
}

}  // namespace
