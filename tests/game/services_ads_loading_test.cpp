/*
 * Follows ad loading from the network's start through retries to the replacement of a used ad.
 * Manager() leaves the network waiting, so these tests decide when it comes up by delivering
 * Initialized; ReadyManager() is for the case where both kinds are already loaded. Waiting is done
 * in real seconds, because loading has to go on while the game is frozen.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "services/ads/advertisement_manager.h"
#include "services/ads/mediation_settings.h"
#include "services_ads_fixture.h"

namespace {

using engine::AdNotificationKind;
using services_testing::AdsFixture;
using services_testing::kInterstitial;
using services_testing::kRewarded;

constexpr const char* kLoadRewarded = "Load Rewarded cutline-rewarded";
constexpr const char* kLoadInterstitial = "Load Interstitial cutline-interstitial";

class AdLoadingTest : public AdsFixture {};

TEST_F(AdLoadingTest, LoadingStartsOnceTheNetworkIsUpAndCreatesTheBanner) {
  Manager();
  EXPECT_EQ(Network().Calls(), (std::vector<std::string>{"Initialize", "CreateBanner cutline-banner Bottom"}));
  EXPECT_EQ(Network().KeyLength(), std::string("cutline-desktop-key").size());
  // Long enough for two of the five-second retries, had loading already begun.
  world.StepRealSeconds(10.0);
  EXPECT_EQ(Network().Calls().size(), 2u) << "nothing is loaded before the network is up";

  Deliver(AdNotificationKind::Initialized, {});
  EXPECT_EQ(Network().Calls(), (std::vector<std::string>{"Initialize", "CreateBanner cutline-banner Bottom",
                                                         kLoadInterstitial, kLoadRewarded}));
}

TEST_F(AdLoadingTest, TheDebugSwitchOpensTheNetworksDebuggerOnceItIsUp) {
  auto settings = world.GetResources().Load<MediationSettings>("Data/Ads/MediationSettings");
  // Switched on before Manager(), so it is set by the time the network reports that it is up.
  settings->UseDebug = true;
  Manager();
  Deliver(AdNotificationKind::Initialized, {});
  EXPECT_EQ(Network().Calls().back(), "ShowMediationDebugger");
}

TEST_F(AdLoadingTest, AFailedLoadIsRetriedEveryFiveRealSecondsEvenWhileFrozen) {
  Manager();
  Deliver(AdNotificationKind::Initialized, {});
  Network().ClearCalls();
  Deliver(AdNotificationKind::LoadFailed, kRewarded);
  // A retry counted in game time would never come due at scale zero.
  world.GetTime().SetTimeScale(0.0f);
  world.StepRealSeconds(4.9);
  EXPECT_EQ(CallsOf(kLoadRewarded), 0);
  // 4.9 seconds bring no retry, 5.1 the first and 10.1 the second. The interstitial is asked for
  // as well, since no Loaded was delivered for it.
  world.StepRealSeconds(0.2);
  EXPECT_EQ(CallsOf(kLoadRewarded), 1);
  EXPECT_EQ(CallsOf(kLoadInterstitial), 1) << "each kind has its own loop";
  world.StepRealSeconds(5.0);
  EXPECT_EQ(CallsOf(kLoadRewarded), 2);
}

TEST_F(AdLoadingTest, ALoadedAdIsNotLoadedAgainAndAShownOneIsReplaced) {
  ReadyManager();
  world.StepRealSeconds(12.0);
  EXPECT_TRUE(Network().Calls().empty()) << "both kinds are loaded; the loops only wait";

  ShowVideo();
  Deliver(AdNotificationKind::Displayed, kRewarded);  // uses the video up
  Deliver(AdNotificationKind::Hidden, kRewarded);
  // Hardly any time has passed since the video was hidden, so this request cannot come from the
  // five-second retry.
  EXPECT_EQ(CallsOf(kLoadRewarded), 1) << "the answer asks for the next video at once";
  EXPECT_EQ(CallsOf(kLoadInterstitial), 0);
}

TEST_F(AdLoadingTest, TheScenesManagerStartsTheNetworkWithTheSceneBeforeAnyRequest) {
  // Built by hand because Manager() calls Instance(), which would start the network before the
  // scene's first step.
  auto& manager = world.GetWorld().CreateObject("AdvertisementManager").AddComponent<LocalAdvertisementManager>();
  testing_support::SetField(manager, "platformSettings",
                            world.GetResources().Load<MultiPlatformAdvertisementSettings>(
                                "Data/Ads/AdvertisementSettings"));
  // ExistingInstance() only looks, so the check itself does not start the manager; the step below
  // has to do it.
  EXPECT_EQ(AdvertisementManager::ExistingInstance(), nullptr);
  world.Step();
  EXPECT_EQ(AdvertisementManager::ExistingInstance(), &manager);
  EXPECT_EQ(Network().Calls().front(), "Initialize");
}

}  // namespace
