// The shop drawn in English, Chinese and Russian (the device language given with
// --language): its title and the coins-for-a-video caption are drawn in each,
// differ between the languages, and show no missing-glyph boxes. Set
// CUTLINE_RENDER_SHOTS to a folder to keep the pictures; without a GL context
// (no display) the test is skipped.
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
#include "shop_driving.h"
#include "support/test_world.h"

namespace {

using testing_support::GameDriver;
using testing_support::TempFolder;

// Which pixels of a box of the picture are near-white text.
struct Ink {
  int width = 0;
  int height = 0;
  std::vector<bool> at;

  bool Has(int x, int y) const { return at[static_cast<size_t>(y * width + x)]; }
  int Count() const { return static_cast<int>(std::count(at.begin(), at.end(), true)); }
};

struct Box {
  int centreX, centreY, halfWidth, halfHeight;
};

Ink InkIn(const std::string& file, const Box& box) {
  int width = 0, height = 0, channels = 0;
  std::unique_ptr<unsigned char, void (*)(void*)> pixels(stbi_load(file.c_str(), &width, &height, &channels, 4),
                                                         stbi_image_free);
  Ink ink;
  if (!pixels) return ink;
  ink.width = 2 * box.halfWidth;
  ink.height = 2 * box.halfHeight;
  ink.at.assign(static_cast<size_t>(ink.width * ink.height), false);
  for (int y = 0; y < ink.height; ++y) {
    for (int x = 0; x < ink.width; ++x) {
      const int px = box.centreX - box.halfWidth + x, py = box.centreY - box.halfHeight + y;
      if (px < 0 || py < 0 || px >= width || py >= height) continue;
      const unsigned char* c = pixels.get() + (static_cast<size_t>(py) * static_cast<size_t>(width) + static_cast<size_t>(px)) * 4;
      ink.at[static_cast<size_t>(y * ink.width + x)] = c[0] > 200 && c[1] > 200 && c[2] > 200;
    }
  }
  return ink;
}

// Runs of inked columns: the glyphs (or glyph clusters) of a line.
std::vector<std::pair<int, int>> Runs(const Ink& ink) {
  auto inked = [&](int x) {
    for (int y = 0; y < ink.height; ++y) {
      if (ink.Has(x, y)) return true;
    }
    return false;
  };
  std::vector<std::pair<int, int>> runs;
  for (int x = 0; x < ink.width; ++x) {
    if (!inked(x)) continue;
    int right = x;
    while (right + 1 < ink.width && inked(right + 1)) ++right;
    runs.emplace_back(x, right);
    x = right;
  }
  return runs;
}

// A missing glyph is a hollow rectangle: its outline inked, its middle empty.
bool HollowBox(const Ink& ink, int left, int right) {
  int top = ink.height, bottom = -1;
  for (int x = left; x <= right; ++x) {
    for (int y = 0; y < ink.height; ++y) {
      if (ink.Has(x, y)) top = std::min(top, y), bottom = std::max(bottom, y);
    }
  }
  const int w = right - left + 1, h = bottom - top + 1;
  if (w < 6 || h < 10) return false;
  auto column = [&](int x) {
    int n = 0;
    for (int y = top; y <= bottom; ++y) n += ink.Has(x, y) ? 1 : 0;
    return static_cast<float>(n) / static_cast<float>(h);
  };
  auto row = [&](int y) {
    int n = 0;
    for (int x = left; x <= right; ++x) n += ink.Has(x, y) ? 1 : 0;
    return static_cast<float>(n) / static_cast<float>(w);
  };
  int inside = 0, all = 0;
  for (int y = top + h / 4; y <= bottom - h / 4; ++y) {
    for (int x = left + w / 4; x <= right - w / 4; ++x) ++all, inside += ink.Has(x, y) ? 1 : 0;
  }
  const float edges = std::min({row(top), row(bottom), column(left), column(right)});
  return edges > 0.85f && all > 0 && inside < all / 20;
}

int Difference(const Ink& a, const Ink& b) {
  int differ = 0;
  for (size_t i = 0; i < a.at.size() && i < b.at.size(); ++i) differ += a.at[i] != b.at[i] ? 1 : 0;
  return differ;
}

struct Caption {
  const char* what;
  Box box;
};

TEST(ShopShot, TheShopSpeaksEachLanguageWithRealGlyphs) {
  TempFolder temp;
  const char* keep = std::getenv("CUTLINE_RENDER_SHOTS");
  const std::string folder = keep && *keep ? std::string(keep) : temp.Path();
  std::filesystem::create_directories(folder);
  // In window pixels of the default 720x1280 window: the section title, and the
  // caption of the coins-for-a-video button (right of its icon).
  const std::vector<Caption> captions = {{"title", {360, 470, 200, 34}}, {"video caption", {560, 1150, 110, 52}}};

  std::vector<std::vector<Ink>> drawn;
  for (const std::string language : {"en", "zh", "ru"}) {
    SCOPED_TRACE(language);
    GameDriver game(temp.Path() + "/data-" + language, "5", {"--language", language});
    const nlohmann::json shop = shop_scenarios::OpenShop(game);
    ASSERT_FALSE(shop.is_null()) << game.Errors();
    const std::string file = folder + "/shop-" + language + ".png";
    game.Send("screenshot " + file);
    ASSERT_FALSE(game.State().is_null()) << game.Errors();
    if (!std::filesystem::exists(file) && game.Errors().find("no GL context") != std::string::npos) {
      GTEST_SKIP() << "no GL context to draw with: " << game.Errors();
    }
    EXPECT_EQ(game.Errors().find("LocalizedText"), std::string::npos) << game.Errors();
    std::vector<Ink> inks;
    for (const Caption& caption : captions) {
      SCOPED_TRACE(caption.what);
      Ink ink = InkIn(file, caption.box);
      ASSERT_GT(ink.width, 0) << file;
      const int area = ink.width * ink.height;
      EXPECT_GT(ink.Count(), area / 50) << "the caption is drawn";
      EXPECT_LT(ink.Count(), area / 2) << "the caption is text, not a white block";
      const auto runs = Runs(ink);
      EXPECT_GE(runs.size(), 2u);
      for (const auto& [left, right] : runs) EXPECT_FALSE(HollowBox(ink, left, right)) << "a missing glyph at " << left;
      inks.push_back(std::move(ink));
    }
    EXPECT_EQ(game.Quit(), 0) << game.Errors();
    drawn.push_back(std::move(inks));
  }
  for (size_t c = 0; c < captions.size(); ++c) {
    for (size_t i = 0; i < drawn.size(); ++i) {
      for (size_t j = i + 1; j < drawn.size(); ++j) {
        const int least = std::min(drawn[i][c].Count(), drawn[j][c].Count());
        EXPECT_GT(Difference(drawn[i][c], drawn[j][c]), least / 3) << captions[c].what << ": languages " << i << " and " << j;
      }
    }
  }
}

}  // namespace
