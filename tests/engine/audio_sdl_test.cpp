/*
 * Runs the real SDL backend against SDL's dummy driver. Time moves only when a test calls Update,
 * so clip positions can be compared with exact expected values. Voices are handled through ids,
 * which must stay distinguishable after their channel has been given to another sound.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "audio_test_clips.h"
#include "engine/audio/sdl_audio_backend.h"
#include "support/log_capture.h"

namespace {

// SDL's dummy driver mixes without a sound card, so this runs anywhere.
class SdlAudioBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Must be set before Open, which is when the driver gets chosen; the final 1 replaces a value
    // already in the environment.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    backend_ = engine::SdlAudioBackend::Open();
    // Skipping in SetUp also keeps the test body from running, so the tests can use backend_
    // without a null check.
    if (!backend_) GTEST_SKIP() << "SDL has no dummy audio driver here";
  }
  void TearDown() override { unsetenv("SDL_AUDIODRIVER"); }

  audio_test::ClipFolder clips_;
  std::unique_ptr<engine::SdlAudioBackend> backend_;
};

TEST_F(SdlAudioBackendTest, PlaysStopsAndLoopsVoices) {
  auto clip = clips_.Clip("Tone", 2.0);
  std::vector<engine::VoiceId> voices;
  // More voices than the first batch of mixer channels.
  for (int i = 0; i < 20; ++i) {
    // Voice 0 loops, and odd voices play at 1.5 times the speed; the checks below rely on these
    // indices.
    voices.push_back(backend_->Play(*clip, {.gain = 0.5f, .pan = -0.5f, .pitch = i % 2 ? 1.5f : 1.0f, .loop = i == 0}));
    ASSERT_NE(voices.back(), engine::kNoVoice);
  }
  for (engine::VoiceId voice : voices) EXPECT_TRUE(backend_->IsActive(voice));

  backend_->Update(0.5f);
  EXPECT_FLOAT_EQ(backend_->Position(voices[2]), 0.5f);
  // Half a second at pitch 1.5 covers 0.5 * 1.5 = 0.75 seconds of the clip.
  EXPECT_FLOAT_EQ(backend_->Position(voices[1]), 0.75f);  // pitched up runs faster through the clip

  backend_->SetPaused(voices[0], true);
  backend_->SetMix(voices[0], 0.2f, 1.0f);
  backend_->Update(0.5f);
  // Still at the 0.5 reached before the pause, although another half second has passed. A paused
  // voice keeps its channel and counts as active.
  EXPECT_FLOAT_EQ(backend_->Position(voices[0]), 0.5f);
  EXPECT_TRUE(backend_->IsActive(voices[0]));

  for (engine::VoiceId voice : voices) backend_->Stop(voice);
  for (engine::VoiceId voice : voices) EXPECT_FALSE(backend_->IsActive(voice));
  // Stale ids stay harmless once their channels are reused.
  const engine::VoiceId fresh = backend_->Play(*clip, {});
  EXPECT_TRUE(backend_->IsActive(fresh));
  EXPECT_FALSE(backend_->IsActive(voices[0]));
}

TEST_F(SdlAudioBackendTest, MissingFileIsOneErrorAndNoVoice) {
  auto missing = clips_.Missing("Nothing");
  testing_support::ScopedLogCapture log;
  EXPECT_EQ(backend_->Play(*missing, {}), engine::kNoVoice);
  EXPECT_EQ(backend_->Play(*missing, {}), engine::kNoVoice);
  // Both attempts fail, but the missing file is reported once.
  EXPECT_EQ(log.Errors(), 1);
  EXPECT_TRUE(log.Contains("Nothing"));
}

}  // namespace
