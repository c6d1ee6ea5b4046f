/*
 * Runs the advertisement manager against the desktop ad network instead of the fake one, so ads
 * load, play and end as the clock advances rather than by delivered notifications. Start() brings
 * the manager up and waits out loading; the tests then step to just before and just after the
 * card's end and look at the card, the time scale and the recorded answers.
 */
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/desktop_ad_network.h"
#include "services/ads/advertisement_manager.h"
#include "services_ads_fixture.h"

namespace {

// The desktop's test network shows each ad as a card that closes itself after its countdown.
class DesktopNetworkTest : public services_testing::AdsFixture {
 protected:
  // The network has to be registered before Start() creates the manager, which looks for its
  // network when it starts.
  DesktopNetworkTest() {
    world.GetEngine().SetService<engine::AdNetwork>(&network);
    world.GetEngine().AddSystem(network);
  }
  // Up and loaded.
  void Start() {
    Manager();
    world.StepRealSeconds(settings.initializeSeconds + settings.fillSeconds + 0.1);
    ASSERT_TRUE(AdvertisementManager::Instance().CurrentAdvertisement()->IsVideoReady());
    ASSERT_TRUE(AdvertisementManager::Instance().CurrentAdvertisement()->IsInterstitialReady());
  }

  // Declared before the network, whose initializer reads it; members are built in declaration
  // order.
  engine::DesktopAdNetworkSettings settings;
  engine::DesktopAdNetwork network{world.GetClock(), settings};
};

TEST_F(DesktopNetworkTest, AWatchedVideoKeepsTheGameFrozenForTheWholeCardAndPays) {
  Start();
  ShowVideo();
  // Stops 0.2 seconds short of the card's end; the 0.4 below lands 0.2 seconds past it.
  world.StepRealSeconds(settings.adSeconds - 0.2);
  EXPECT_TRUE(network.Card().has_value());
  EXPECT_FLOAT_EQ(TimeScale(), 0.0f);
  EXPECT_TRUE(answers.empty());
  world.StepRealSeconds(0.4);
  EXPECT_FALSE(network.Card().has_value());
  EXPECT_EQ(answers, std::vector<bool>{true});
  EXPECT_FLOAT_EQ(TimeScale(), 1.0f);
}

TEST_F(DesktopNetworkTest, ASkippedVideoPaysNothing) {
  Start();
  ShowVideo();
  world.StepRealSeconds(1.0);
  // Closing the card early is what makes this a skip: the callback still answers, with false.
  ASSERT_TRUE(network.CloseCard());
  world.Step();
  EXPECT_EQ(answers, std::vector<bool>{false});
  EXPECT_FLOAT_EQ(TimeScale(), 1.0f);
}

TEST_F(DesktopNetworkTest, AnInterstitialKeepsTheGameFrozenUntilItsCardCloses) {
  Start();
  AdvertisementManager::Instance().ShowInterstitial("");
  world.StepRealSeconds(settings.adSeconds - 0.2);
  EXPECT_TRUE(network.Card().has_value());
  EXPECT_FLOAT_EQ(TimeScale(), 0.0f) << "displayed is not the end of it";
  world.StepRealSeconds(0.4);
  EXPECT_FALSE(network.Card().has_value());
  EXPECT_FLOAT_EQ(TimeScale(), 1.0f);
  EXPECT_TRUE(AdvertisementManager::Instance().IsAdLocked());
}

}  // namespace
