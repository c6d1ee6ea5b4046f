/*
 * Checks which analytics events the advertisement manager reports for rewarded, interstitial and
 * banner ads. Each case pairs a function that plays one ad with the complete list of events it
 * should cause, and the loop at the end compares count, order, names and parameters. Rewarded and
 * interstitial requests report availability first, then the start and the ending if the ad is
 * shown; a banner reports only its start and its watch.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "services/ads/advertisement_manager.h"
#include "services_ads_fixture.h"

namespace {

using engine::AdNotificationKind;
using services_testing::AdsWorld;
using services_testing::kInterstitial;
using services_testing::kRewarded;

struct Expected {
  std::string name;
  engine::AnalyticsParameters parameters;
};

Expected Ad(const std::string& name, const std::string& type, const std::string& result, bool connection) {
  return {name, {{"ad_type", type}, {"placement", std::string()}, {"result", result}, {"connection", connection}}};
}

TEST(AdAnalyticsTest, EveryStepOfAnAdIsReportedWithItsFourParameters) {
  struct Case {
    const char* name;
    std::function<void(AdsWorld&)> play;
    std::vector<Expected> events;
  };
  // Returns a function that runs later, inside the case loop. The endings are captured by copy
  // because the parameter is gone by then.
  const auto video = [](std::vector<AdNotificationKind> ending) {
    return [ending](AdsWorld& ads) {
      ads.ShowVideo();
      for (AdNotificationKind kind : ending) ads.Deliver(kind, kRewarded);
    };
  };
  const auto interstitial = [](std::vector<AdNotificationKind> ending) {
    return [ending](AdsWorld& ads) {
      AdvertisementManager::Instance().ShowInterstitial("");
      for (AdNotificationKind kind : ending) ads.Deliver(kind, kInterstitial);
    };
  };
  const std::vector<Case> cases = {
      {"rewarded watched", video({AdNotificationKind::RewardReceived, AdNotificationKind::Hidden}),
       {Ad("video_ads_available", "Rewarded", "success", true), Ad("video_ads_started", "Rewarded", "start", true),
        Ad("video_ads_watch", "Rewarded", "watched", true)}},
      {"rewarded closed early", video({AdNotificationKind::Hidden}),
       {Ad("video_ads_available", "Rewarded", "success", true), Ad("video_ads_started", "Rewarded", "start", true),
        Ad("video_ads_watch", "Rewarded", "canceled", true)}},
      {"rewarded not loaded",
       [](AdsWorld& ads) {
         // Runs after ReadyManager, so it takes away a video that was ready. The request then
         // stops at the availability event.
         ads.Network().SetReady(engine::AdFormat::Rewarded, kRewarded.unitId, false);
         ads.ShowVideo();
       },
       {Ad("video_ads_available", "Rewarded", "not_available", true)}},
      {"rewarded offline",
       [](AdsWorld& ads) {
         // The video stays loaded, so the result is still "success" while the connection is false.
         // The result speaks of the loaded ad alone, and no start follows.
         ads.world.GetPlatform().device.reachability = engine::NetworkReachability::None;
         ads.ShowVideo();
       },
       {Ad("video_ads_available", "Rewarded", "success", false)}},
      {"interstitial watched", interstitial({AdNotificationKind::Displayed, AdNotificationKind::Hidden}),
       {Ad("video_ads_available", "Interstitial", "success", true),
        Ad("video_ads_started", "Interstitial", "start", true),
        Ad("video_ads_watch", "Interstitial", "watched", true)}},
      {"interstitial failed", interstitial({AdNotificationKind::DisplayFailed}),
       {Ad("video_ads_available", "Interstitial", "success", true),
        Ad("video_ads_started", "Interstitial", "start", true),
        Ad("video_ads_watch", "Interstitial", "canceled", true)}},
      {"interstitial not loaded offline",
       [](AdsWorld& ads) {
         // With both taken away, the two parameters change independently: "not_available" for the
         // ad and false for the connection.
         ads.Network().SetReady(engine::AdFormat::Interstitial, kInterstitial.unitId, false);
         ads.world.GetPlatform().device.reachability = engine::NetworkReachability::None;
         AdvertisementManager::Instance().ShowInterstitial("");
       },
       {Ad("video_ads_available", "Interstitial", "not_available", false)}},
      {"banner", [](AdsWorld&) { AdvertisementManager::Instance().ShowBanner(""); },
       {Ad("video_ads_started", "Banner", "start", true), Ad("video_ads_watch", "Banner", "watched", true)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AdsWorld ads;
    ads.ReadyManager();
    c.play(ads);
    // These are all events since the world was built, so getting the manager ready must not report
    // anything itself.
    const auto& reported = ads.Analytics().Events();
    // Has to stop the test on a mismatch, since the loop below uses the same index for both lists.
    ASSERT_EQ(reported.size(), c.events.size());
    for (size_t i = 0; i < reported.size(); ++i) {
      SCOPED_TRACE(c.events[i].name);
      EXPECT_EQ(reported[i].name, c.events[i].name);
      // Guards the dereference below, which is not allowed on an empty optional.
      ASSERT_TRUE(reported[i].parameters.has_value());
      EXPECT_EQ(*reported[i].parameters, c.events[i].parameters);
    }
  }
}

}  // namespace
