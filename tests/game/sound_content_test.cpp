/*
 * Looks up the clips for music, fights, coins, results and buttons in the sound database by type
 * and name, and checks that each is found, has some length and loads without a word in the log.
 */
#include <gtest/gtest.h>

#include <string>

#include "presentation/sound/sound_manager.h"
#include "support/log_capture.h"
#include "support/test_world.h"

namespace {

// The game's main moments each have a real, playable clip in the database.
TEST(SoundContentTest, TheMainEventsHaveSounds) {
  testing_support::TestWorld world;
  testing_support::ScopedLogCapture log;
  struct Case {
    const char* moment;
    ClipType type;
    const char* clip;
  };
  const Case cases[] = {
      {"menu music", ClipType::AudioTrack, "MenuMusic"},
      {"level music", ClipType::AudioTrack, "GameMusic"},
      {"katana swing", ClipType::Sfx, "KatanaSwing"},
      {"katana cut", ClipType::Sfx, "Slice"},
      {"coin", ClipType::Sfx, "CoinPickup"},
      {"win", ClipType::Sfx, "Win"},
      {"lose", ClipType::Sfx, "Lose"},
      {"button click", ClipType::Sfx, "ButtonClick"},
      {"revive tick", ClipType::Sfx, "CoinTick"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.moment);
    const auto clip = SoundManager::Instance().Database().GetAudio(c.type, c.clip);
    // Fatal, because the next line reads the clip; a missing one ends the test at that case, named
    // by the trace.
    ASSERT_NE(clip, nullptr);
    EXPECT_GT(clip->Length(), 0.05f);
  }
  // Checked once after the loop, so it covers every lookup.
  EXPECT_EQ(log.Errors(), 0);
  EXPECT_EQ(log.Warnings(), 0);
}

}  // namespace
