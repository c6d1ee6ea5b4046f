/*
 * Checks that a full-screen ad stops game time and sound from the moment it is requested until it
 * is hidden, for a rewarded video and an interstitial alike. Each case gets its own AdsWorld,
 * starts music, requests the ad, plays the network's notifications in order and looks at the time
 * scale and the audio backend's voices between them.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_backend.h"
#include "presentation/sound/sound_manager.h"
#include "services/ads/advertisement_manager.h"
#include "services_ads_fixture.h"

namespace {

using engine::AdNotificationKind;
using services_testing::AdsWorld;

// Whether the voices of this clip are all paused; false when none sounds.
bool AllVoicesPaused(AdsWorld& ads, const std::string& clip) {
  // Counting the matches keeps a clip without voices from passing as paused. With two voices of
  // which one is paused, the loop returns false at the other.
  int voices = 0;
  for (const auto& voice : ads.world.GetAudioBackend().Voices()) {
    if (voice.clip != "Sounds/" + clip) continue;
    ++voices;
    if (!voice.paused) return false;
  }
  return voices > 0;
}

TEST(AdFreezeTest, TimeAndEverySoundStandStillFromTheRequestUntilTheAdHasGone) {
  struct Case {
    const char* name;
    engine::AdUnit unit;
    std::function<void(AdsWorld&)> show;
  };
  const std::vector<Case> cases = {
      {"rewarded video", services_testing::kRewarded, [](AdsWorld& ads) { ads.ShowVideo(); }},
      {"interstitial", services_testing::kInterstitial,
       [](AdsWorld&) { AdvertisementManager::Instance().ShowInterstitial(""); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AdsWorld ads;
    ads.ReadyManager();
    SoundManager::Instance().PlayMainAudio("GameMusic");
    // Lets the music start sounding before the check that it is not paused.
    ads.world.Step();
    ASSERT_FALSE(AllVoicesPaused(ads, "GameMusic"));
    // Taken before the request, so the comparison after three real seconds also covers the time
    // between request and display.
    const double gameTime = ads.world.GetTime().TimeSinceStart();

    c.show(ads);
    // No notification has arrived yet: the request alone freezes the game.
    EXPECT_FLOAT_EQ(ads.TimeScale(), 0.0f);
    ads.Deliver(AdNotificationKind::Displayed, c.unit);
    // The next screen may start sounds behind the ad; they wait too.
    SoundManager::Instance().PlaySxf("CoinPickup");
    ads.world.StepRealSeconds(3.0);
    EXPECT_FLOAT_EQ(ads.TimeScale(), 0.0f);
    EXPECT_NEAR(ads.world.GetTime().TimeSinceStart(), gameTime, 1e-6) << "no game time passes during the ad";
    EXPECT_TRUE(AllVoicesPaused(ads, "GameMusic"));
    EXPECT_TRUE(AllVoicesPaused(ads, "CoinPickup"));
    // The reward comes while the video is still showing and must not unfreeze anything; only
    // Hidden does that here.
    if (c.unit.format == engine::AdFormat::Rewarded) ads.Deliver(AdNotificationKind::RewardReceived, c.unit);
    EXPECT_TRUE(AllVoicesPaused(ads, "GameMusic")) << "the ad is still on screen";

    ads.Deliver(AdNotificationKind::Hidden, c.unit);
    EXPECT_FLOAT_EQ(ads.TimeScale(), 1.0f);
    EXPECT_FALSE(AllVoicesPaused(ads, "GameMusic"));
    EXPECT_FALSE(ads.world.GetAudio().AllPaused());
  }
}

}  // namespace
