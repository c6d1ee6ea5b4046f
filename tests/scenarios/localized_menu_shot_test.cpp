// The menu drawn in English, Chinese and Russian (the device language given with
// --language): the play button's caption is drawn in each, differs between them, and
// shows no missing-glyph boxes. Set CUTLINE_RENDER_SHOTS to a folder to keep the
// pictures; without a GL context (no display) the test is skipped.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "game_driver.h"
#include "support/caption_ink.h"
#include "support/test_world.h"

namespace {

using testing_support::GameDriver;
using testing_support::GlyphBox;
using testing_support::InkMask;
using testing_support::TempFolder;

// The caption's white text on the orange button.
bool IsInk(glm::ivec3 c) { return c.g > 190 && c.b > 190; }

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
    InkMask ink = testing_support::CaptionInk(testing_support::LoadPicture(file), {x, y}, {190, 48}, IsInk);
    ASSERT_GT(ink.width, 0) << file;
    const int area = ink.width * ink.height;
    EXPECT_GT(ink.Count(), area / 40) << "the caption is drawn";
    EXPECT_LT(ink.Count(), area / 2) << "the caption is text, not a white box";

    const std::vector<GlyphBox> glyphs = testing_support::GlyphRuns(ink);
    EXPECT_GE(glyphs.size(), 2u) << "each caption has at least two glyphs";
    for (const GlyphBox& glyph : glyphs) {
      EXPECT_FALSE(testing_support::LooksLikeMissingGlyphBox(ink, glyph))
          << "a missing-glyph box at columns " << glyph.left << ".." << glyph.right;
    }
    EXPECT_EQ(game.Quit(), 0) << game.Errors();
    captions.push_back({language, std::move(ink)});
  }

  for (size_t i = 0; i < captions.size(); ++i) {
    for (size_t j = i + 1; j < captions.size(); ++j) {
      const int least = std::min(captions[i].ink.Count(), captions[j].ink.Count());
      EXPECT_GT(testing_support::Difference(captions[i].ink, captions[j].ink), least / 3)
          << captions[i].language << " and " << captions[j].language << " draw the same caption";
    }
  }
}

}  // namespace
