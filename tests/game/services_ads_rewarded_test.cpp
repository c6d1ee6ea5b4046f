/*
 * Plays rewarded video requests through the advertisement manager and checks that each one gets a
 * single true or false answer. A test readies the manager, asks for a video, then acts as the
 * network by delivering notifications or letting real time pass. The answers collected by the
 * world are read together with the time scale, which is 0 while a video is up and 1 once it is
 * answered. Refused requests, a silent network, a missing connection and a missing ad network are
 * covered too. Table tests build a new AdsWorld per case, so each case starts with an empty list
 * of answers.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "services/ads/advertisement_manager.h"
#include "services_ads_fixture.h"
#include "support/log_capture.h"

namespace {

using engine::AdNotificationKind;
using services_testing::AdsFixture;
using services_testing::AdsWorld;
using services_testing::kRewarded;

class RewardedRequestTest : public AdsFixture {};

// The answer is tied to the notification that ends the video, not to the reward. A reward is only
// remembered until then, which is why it still counts when a failed display follows it.
TEST(RewardedVideoTest, TheAnswerComesWhenTheVideoHasGoneAndKeepsAReceivedReward) {
  struct Case {
    const char* name;
    std::vector<AdNotificationKind> notifications;  // the last one ends the video
    bool earned;
  };
  const std::vector<Case> cases = {
      {"reward, then hidden", {AdNotificationKind::RewardReceived, AdNotificationKind::Hidden}, true},
      {"displayed, clicked, reward, hidden",
       {AdNotificationKind::Displayed, AdNotificationKind::Clicked, AdNotificationKind::RewardReceived,
        AdNotificationKind::Hidden},
       true},
      {"closed early", {AdNotificationKind::Displayed, AdNotificationKind::Hidden}, false},
      {"failed to display", {AdNotificationKind::DisplayFailed}, false},
      {"reward, then failed to display", {AdNotificationKind::RewardReceived, AdNotificationKind::DisplayFailed}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AdsWorld ads;
    ads.ReadyManager();
    ads.ShowVideo();
    EXPECT_EQ(ads.Network().Calls(), std::vector<std::string>{"Show Rewarded cutline-rewarded"});
    // Stops one short of the end, so the checks inside run only while the video is up. "closed
    // early" delivers just Displayed here; "failed to display" has a single entry and skips the
    // loop.
    for (size_t i = 0; i + 1 < c.notifications.size(); ++i) {
      ads.Deliver(c.notifications[i], kRewarded);
      EXPECT_TRUE(ads.answers.empty()) << "the video is still on screen";
      EXPECT_FLOAT_EQ(ads.TimeScale(), 0.0f);
      EXPECT_TRUE(AdvertisementManager::Instance().IsAdShowing());
    }
    ads.Deliver(c.notifications.back(), kRewarded);
    EXPECT_EQ(ads.answers, std::vector<bool>{c.earned});
    EXPECT_FLOAT_EQ(ads.TimeScale(), 1.0f);
    EXPECT_FALSE(AdvertisementManager::Instance().IsAdShowing());

    // Nothing the network says afterwards answers again.
    testing_support::ScopedLogCapture log;
    // The log capture starts after the answer, so the one expected line can only come from these
    // two late notifications.
    ads.Deliver(AdNotificationKind::RewardReceived, kRewarded);
    ads.Deliver(AdNotificationKind::Hidden, kRewarded);
    EXPECT_EQ(ads.answers.size(), 1u);
    EXPECT_EQ(log.CountContaining("a reward arrived after its video was answered"), 1);
  }
}

TEST(RewardedVideoTest, ASilentNetworkIsAnsweredAfterTheTimeoutWithTheRewardItSent) {
  struct Case {
    const char* name;
    bool rewardSent;
  };
  for (const Case& c : {Case{"nothing at all", false}, Case{"a reward but never hidden", true}}) {
    SCOPED_TRACE(c.name);
    AdsWorld ads;
    ads.ReadyManager();
    ads.ShowVideo();
    ads.Deliver(AdNotificationKind::Displayed, kRewarded);
    if (c.rewardSent) ads.Deliver(AdNotificationKind::RewardReceived, kRewarded);

    testing_support::ScopedLogCapture log;
    // One second short of the timeout nothing may be answered yet. The further 1.1 seconds bring
    // the total to 0.1 past it, so the answer has to fall within that last step.
    ads.world.StepRealSeconds(services_testing::kAnswerTimeout - 1.0);
    EXPECT_TRUE(ads.answers.empty());
    EXPECT_FLOAT_EQ(ads.TimeScale(), 0.0f);
    ads.world.StepRealSeconds(1.1);
    EXPECT_EQ(ads.answers, std::vector<bool>{c.rewardSent});
    EXPECT_FLOAT_EQ(ads.TimeScale(), 1.0f);
    EXPECT_EQ(log.CountContaining("did not end the Rewarded ad in time"), 1);

    // A late hidden is ignored, and the next video gets a whole timeout of its own.
    ads.Deliver(AdNotificationKind::Hidden, kRewarded);
    EXPECT_EQ(ads.answers.size(), 1u);
    ads.Deliver(AdNotificationKind::Loaded, kRewarded);
    ads.ShowVideo();
    // If the first video's clock were still counting, this wait would bring on an answer. The
    // count staying at 1 shows that the second video is timed from its own start.
    ads.world.StepRealSeconds(services_testing::kAnswerTimeout - 1.0);
    EXPECT_EQ(ads.answers.size(), 1u);
    ads.Deliver(AdNotificationKind::Hidden, kRewarded);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(ads.answers, (std::vector<bool>{c.rewardSent, false}));
  }
}

TEST_F(RewardedRequestTest, AVideoAnsweredBeforeTheTimeoutIsNotAnsweredAgainByIt) {
  ReadyManager();
  ShowVideo();
  Deliver(AdNotificationKind::RewardReceived, kRewarded);
  Deliver(AdNotificationKind::Hidden, kRewarded);
  world.StepRealSeconds(services_testing::kAnswerTimeout + 1.0);
  EXPECT_EQ(answers, std::vector<bool>{true});
  EXPECT_FLOAT_EQ(TimeScale(), 1.0f);
}

TEST_F(RewardedRequestTest, ASecondRequestWhileAVideoPlaysIsRefusedAndTheFirstKeepsItsAnswer) {
  ReadyManager();
  ShowVideo();
  std::vector<bool> second;
  // The second request records into its own list, so its refusal can't be mistaken for an answer
  // to the first.
  AdvertisementManager::Instance().ShowVideo([&second](bool isSuccess) { second.push_back(isSuccess); }, "");
  EXPECT_EQ(second, std::vector<bool>{false});
  AdvertisementManager::Instance().ShowInterstitial("");
  // A single Show call proves that neither the second video nor the interstitial reached the
  // network.
  EXPECT_EQ(Network().Calls(), std::vector<std::string>{"Show Rewarded cutline-rewarded"});
  EXPECT_FLOAT_EQ(TimeScale(), 0.0f) << "the refusals leave the freeze alone";

  Deliver(AdNotificationKind::RewardReceived, kRewarded);
  Deliver(AdNotificationKind::Hidden, kRewarded);
  EXPECT_EQ(answers, std::vector<bool>{true});
  EXPECT_EQ(second, std::vector<bool>{false});
  EXPECT_FLOAT_EQ(TimeScale(), 1.0f);
}

TEST(RewardedVideoTest, NoConnectionOrNoVideoAnswersFalseAtOnceWithoutFreezing) {
  struct Case {
    const char* name;
    engine::NetworkReachability reachability;
    bool loaded;
    bool loadAsked;
  };
  const std::vector<Case> cases = {
      {"offline", engine::NetworkReachability::None, true, false},
      {"offline and nothing loaded", engine::NetworkReachability::None, false, false},
      {"online, nothing loaded", engine::NetworkReachability::LocalArea, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AdsWorld ads;
    ads.ReadyManager();
    // Readiness is set after ReadyManager so that the case's value is the one the request meets.
    ads.Network().SetReady(engine::AdFormat::Rewarded, kRewarded.unitId, c.loaded);
    ads.world.GetPlatform().device.reachability = c.reachability;
    ads.ShowVideo();
    EXPECT_EQ(ads.answers, std::vector<bool>{false});
    EXPECT_FLOAT_EQ(ads.TimeScale(), 1.0f);
    EXPECT_EQ(ads.CallsOf("Show Rewarded cutline-rewarded"), 0);
    // A load is asked for only when it could help: online with nothing loaded. Offline, no load
    // call is made, whether or not a video is there.
    EXPECT_EQ(ads.CallsOf("Load Rewarded cutline-rewarded"), c.loadAsked ? 1 : 0);
  }
}

TEST(RewardedVideoTest, WithoutAnAdNetworkEveryVideoIsGrantedAtOnce) {
  AdsWorld ads;
  // The service has to be gone before Manager() is first called, because the missing network is
  // logged at that point.
  ads.world.GetEngine().SetService<engine::AdNetwork>(nullptr);
  testing_support::ScopedLogCapture log;
  ads.Manager();
  EXPECT_EQ(log.CountContaining("no ad network is set up"), 1);
  ads.ShowVideo();
  EXPECT_EQ(ads.answers, std::vector<bool>{true});
  EXPECT_FLOAT_EQ(ads.TimeScale(), 1.0f);
  EXPECT_FALSE(AdvertisementManager::Instance().IsAdShowing());
}

}  // namespace
