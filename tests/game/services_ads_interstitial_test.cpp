/*
 * Covers when an interstitial may be shown, what is reported when it is skipped, and how the game
 * is released afterwards. Tests set the rules through AdRules, request an interstitial from the
 * manager and read the outcome from the network calls, the event names and the time scale. Those
 * that need several setups loop over a table with a new AdsWorld per row, so locks and records do
 * not carry over from one row to the next.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/save_access.h"
#include "services/ads/advertisement_manager.h"
#include "services_ads_fixture.h"
#include "support/log_capture.h"

namespace {

using engine::AdNotificationKind;
using services_testing::AdRules;
using services_testing::AdsFixture;
using services_testing::AdsWorld;
using services_testing::kInterstitial;
using services_testing::kRewarded;

constexpr const char* kShowInterstitial = "Show Interstitial cutline-interstitial";

// A separate suite name is needed because GoogleTest does not allow TEST and TEST_F to share one.
class InterstitialRulesTest : public AdsFixture {};

// The result depends on whether Displayed arrived before the end: Hidden after it gives "watched",
// Hidden alone gives "canceled".
TEST(InterstitialTest, TheGameStaysFrozenUntilTheInterstitialIsHidden) {
  struct Case {
    const char* name;
    std::vector<AdNotificationKind> notifications;  // the last one ends the ad
    const char* watchResult;
  };
  const std::vector<Case> cases = {
      {"displayed, then closed", {AdNotificationKind::Displayed, AdNotificationKind::Clicked, AdNotificationKind::Hidden},
       "watched"},
      {"failed to display", {AdNotificationKind::DisplayFailed}, "canceled"},
      {"hidden without being displayed", {AdNotificationKind::Hidden}, "canceled"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AdsWorld ads;
    ads.ReadyManager();
    AdvertisementManager::Instance().ShowInterstitial("");
    EXPECT_EQ(ads.Network().Calls(), std::vector<std::string>{kShowInterstitial});
    // Runs over all but the last notification. The first case checks Displayed and Clicked here;
    // the cases with a single notification skip the loop. Writing i + 1 on the left avoids
    // subtracting from an unsigned size.
    for (size_t i = 0; i + 1 < c.notifications.size(); ++i) {
      ads.Deliver(c.notifications[i], kInterstitial);
      EXPECT_FLOAT_EQ(ads.TimeScale(), 0.0f) << "the interstitial is still on screen";
      EXPECT_EQ(ads.EventNames().back(), "video_ads_started");
    }
    ads.Deliver(c.notifications.back(), kInterstitial);
    EXPECT_FLOAT_EQ(ads.TimeScale(), 1.0f);
    ASSERT_EQ(ads.EventNames().back(), "video_ads_watch");
    // Safe to read only after the assertion above has confirmed that the last event is the watch
    // report; its third parameter carries the result.
    const auto& watch = *ads.Analytics().Events().back().parameters;
    EXPECT_EQ(std::get<std::string>(watch.at(2).second), c.watchResult);
    EXPECT_TRUE(AdvertisementManager::Instance().IsAdLocked()) << "every interstitial ends with the ad lock";
  }
}

TEST_F(InterstitialRulesTest, AnInterstitialTheNetworkNeverEndsIsLetGoAfterTheTimeout) {
  ReadyManager();
  AdvertisementManager::Instance().ShowInterstitial("");
  Deliver(AdNotificationKind::Displayed, kInterstitial);
  testing_support::ScopedLogCapture log;
  // The wait is measured in real time, as game time stands still. 59 seconds leave the game
  // frozen, and 1.1 more pass the 60-second limit.
  world.StepRealSeconds(services_testing::kAnswerTimeout - 1.0);
  EXPECT_FLOAT_EQ(TimeScale(), 0.0f);
  world.StepRealSeconds(1.1);
  EXPECT_FLOAT_EQ(TimeScale(), 1.0f);
  EXPECT_EQ(log.CountContaining("did not end the Interstitial ad in time"), 1);
  const auto& watch = *Analytics().Events().back().parameters;
  EXPECT_EQ(std::get<std::string>(watch.at(2).second), "watched") << "it was displayed";
}

TEST(InterstitialTest, CompletedLevelsBelowTheThresholdShowNothingAndReportNothing) {
  for (int completed : {0, 2, 3, 5}) {
    SCOPED_TRACE(completed);
    AdsWorld ads;
    ads.ReadyManager({.timeBetweenAds = 30.0f, .levelsCountToShowInters = 3, .startAdLockDuration = 0.0f});
    ads.CompleteLevels(completed);
    AdvertisementManager::Instance().ShowInterstitial("");
    // The threshold itself counts as reached: with 3 required, 0 and 2 levels show nothing, while
    // 3 and 5 show the ad. Below it even "video_ads_available" is left out, unlike the other skips
    // tested here.
    const bool shown = completed >= 3;
    EXPECT_EQ(ads.CallsOf(kShowInterstitial), shown ? 1 : 0);
    const std::vector<std::string> reported =
        shown ? std::vector<std::string>{"video_ads_available", "video_ads_started"} : std::vector<std::string>{};
    EXPECT_EQ(ads.EventNames(), reported);
  }
}

TEST_F(InterstitialRulesTest, AnInterstitialWithinTheTimeBetweenAdsAfterAVideoIsSkippedButReported) {
  ReadyManager({.timeBetweenAds = 30.0f, .levelsCountToShowInters = 0, .startAdLockDuration = 0.0f});
  ShowVideo();
  Deliver(AdNotificationKind::RewardReceived, kRewarded);
  Deliver(AdNotificationKind::Hidden, kRewarded);
  // Drops the video's own calls and events, so what follows belongs to the interstitial.
  Network().ClearCalls();
  Analytics().Clear();

  // 29 seconds fall within the 30 between ads; the 1.1 added later make 30.1 and let the next
  // request through.
  world.StepRealSeconds(29.0);
  AdvertisementManager::Instance().ShowInterstitial("");
  EXPECT_EQ(CallsOf(kShowInterstitial), 0);
  EXPECT_EQ(EventNames(), std::vector<std::string>{"video_ads_available"});
  EXPECT_FLOAT_EQ(TimeScale(), 1.0f);

  world.StepRealSeconds(1.1);
  AdvertisementManager::Instance().ShowInterstitial("");
  EXPECT_EQ(CallsOf(kShowInterstitial), 1);
}

// Each row breaks one condition and leaves the others met, so a skip can be put down to that
// condition.
TEST(InterstitialTest, TheStartLockTheSwitchAndAMissingAdEachSkipIt) {
  struct Case {
    const char* name;
    float startLock;
    bool disabled;
    bool loaded;
  };
  const std::vector<Case> cases = {
      {"start lock running", 20.0f, false, true},
      {"ads switched off", 0.0f, true, true},
      {"nothing loaded", 0.0f, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AdsWorld ads;
    ads.ReadyManager({.timeBetweenAds = 30.0f, .levelsCountToShowInters = 0, .startAdLockDuration = c.startLock});
    AdvertisementManager::Instance().SetIsAdsDisabled(c.disabled);
    // Overrides the loaded state that ReadyManager() left behind. When nothing is loaded, the
    // refused request also asks for a load, hence the one load call expected in that row.
    ads.Network().SetReady(engine::AdFormat::Interstitial, kInterstitial.unitId, c.loaded);
    ads.Network().ClearCalls();
    AdvertisementManager::Instance().ShowInterstitial("");
    EXPECT_EQ(ads.CallsOf(kShowInterstitial), 0);
    EXPECT_EQ(ads.CallsOf("Load Interstitial cutline-interstitial"), c.loaded ? 0 : 1);
    EXPECT_FLOAT_EQ(ads.TimeScale(), 1.0f);
    EXPECT_EQ(ads.EventNames(), std::vector<std::string>{"video_ads_available"});
  }
}

TEST_F(InterstitialRulesTest, TheStartLockEndsAfterItsRealTimeEvenWhileTheGameIsSlowed) {
  ReadyManager({.timeBetweenAds = 30.0f, .levelsCountToShowInters = 0, .startAdLockDuration = 20.0f});
  // At this scale 20.1 real seconds are only about 1 second of game time, so a lock counted in
  // game time would still be running.
  world.GetTime().SetTimeScale(0.05f);
  world.StepRealSeconds(20.1);
  world.GetTime().SetTimeScale(1.0f);
  AdvertisementManager::Instance().ShowInterstitial("");
  EXPECT_EQ(CallsOf(kShowInterstitial), 1);
}

TEST_F(InterstitialRulesTest, TheAdsSwitchIsStoredInTheDefaultSaveFile) {
  Manager();
  std::vector<bool> changes;
  AdvertisementManager::Instance().OnAdsDisablingChanged.Add([&changes](bool value) { changes.push_back(value); });
  EXPECT_FALSE(AdvertisementManager::Instance().IsAdsDisabled());
  AdvertisementManager::Instance().SetIsAdsDisabled(true);
  // The fallback is the opposite of the expected value here and in the last check, so a value
  // missing from the save fails the test.
  EXPECT_TRUE(CurrentSaveSerializer()->Load<bool>("is_ads_disabled", false));
  EXPECT_TRUE(AdvertisementManager::Instance().IsAdsDisabled());
  AdvertisementManager::Instance().SetIsAdsDisabled(false);
  EXPECT_EQ(changes, (std::vector<bool>{true, false}));
  EXPECT_FALSE(CurrentSaveSerializer()->Load<bool>("is_ads_disabled", true));
}

}  // namespace
