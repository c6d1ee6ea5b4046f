// The shop drawn in English, Chinese and Russian (the device language given with
// --language): its title and the coins-for-a-video caption are drawn in each,
// differ between the languages, and show no missing-glyph boxes. Set
// CUTLINE_RENDER_SHOTS to a folder to keep the pictures; without a GL context
// (no display) the test is skipped.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "game_driver.h"
#include "shop_driving.h"
#include "support/caption_ink.h"
#include "support/test_world.h"

namespace {

using testing_support::GameDriver;
using testing_support::GlyphBox;
using testing_support::InkMask;
using testing_support::TempFolder;

struct Box {
  int centreX, centreY, halfWidth, halfHeight;
};

// The near-white text of the captions.
bool IsInk(glm::ivec3 c) { return c.r > 200 && c.g > 200 && c.b > 200; }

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

  std::vector<std::vector<InkMask>> drawn;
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
    const testing_support::Picture picture = testing_support::LoadPicture(file);
    std::vector<InkMask> inks;
    for (const Caption& caption : captions) {
      SCOPED_TRACE(caption.what);
      InkMask ink = testing_support::CaptionInk(picture, {caption.box.centreX, caption.box.centreY},
                                                {caption.box.halfWidth, caption.box.halfHeight}, IsInk);
      ASSERT_GT(ink.width, 0) << file;
      const int area = ink.width * ink.height;
      EXPECT_GT(ink.Count(), area / 50) << "the caption is drawn";
      EXPECT_LT(ink.Count(), area / 2) << "the caption is text, not a white block";
      const std::vector<GlyphBox> runs = testing_support::GlyphRuns(ink);
      EXPECT_GE(runs.size(), 2u);
      for (const GlyphBox& run : runs) {
        EXPECT_FALSE(testing_support::LooksLikeMissingGlyphBox(ink, run)) << "a missing glyph at " << run.left;
      }
      inks.push_back(std::move(ink));
    }
    EXPECT_EQ(game.Quit(), 0) << game.Errors();
    drawn.push_back(std::move(inks));
  }
  for (size_t c = 0; c < captions.size(); ++c) {
    for (size_t i = 0; i < drawn.size(); ++i) {
      for (size_t j = i + 1; j < drawn.size(); ++j) {
        const int least = std::min(drawn[i][c].Count(), drawn[j][c].Count());
        EXPECT_GT(testing_support::Difference(drawn[i][c], drawn[j][c]), least / 3) << captions[c].what << ": languages " << i << " and " << j;
      }
    }
  }
}

}  // namespace
