/*
 * Drives the banner controller over the fake ad network and compares three records with exact
 * lists: the calls that reached the network, the analytics event names, and the on/off changes
 * collected through the controller's event. ReadyManager() comes first in each test, because it
 * starts the manager and clears the start-up calls that would otherwise be in the lists.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "services/ads/advertisement_manager.h"
#include "services/ads/banner_controller.h"
#include "services_ads_fixture.h"
#include "support/set_field.h"

namespace {

using services_testing::AdsFixture;

constexpr const char* kShowBanner = "ShowBanner cutline-banner";
constexpr const char* kHideBanner = "HideBanner cutline-banner";

class BannerTest : public AdsFixture {
 protected:
  // Adds a subscription on each call, so a test calls it once, before the first show, and keeps
  // the reference.
  BannerController& Controller() {
    BannerController& controller = BannerController::Instance();
    controller.OnBannerActivityChanged.Add([this](bool up) { changes.push_back(up); });
    return controller;
  }
  std::vector<bool> changes;
};

TEST_F(BannerTest, ShowingAndHidingTwiceReachesTheNetworkOnce) {
  ReadyManager();
  BannerController& controller = Controller();
  controller.ShowBanner();
  controller.ShowBanner();
  EXPECT_TRUE(controller.BannerEnabled());
  EXPECT_EQ(Network().Calls(), std::vector<std::string>{kShowBanner});
  EXPECT_EQ(EventNames(), (std::vector<std::string>{"video_ads_started", "video_ads_watch"}));
  controller.HideBanner();
  controller.HideBanner();
  EXPECT_EQ(Network().Calls(), (std::vector<std::string>{kShowBanner, kHideBanner}));
  EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

TEST_F(BannerTest, SwitchingAdsOffHidesTheBannerAndOnAgainLeavesItHidden) {
  ReadyManager();
  BannerController& controller = Controller();
  controller.ShowBanner();
  // Without the show call in the record, the list below holds just the hide that the switch
  // causes.
  Network().ClearCalls();

  AdvertisementManager::Instance().SetIsAdsDisabled(true);
  EXPECT_EQ(Network().Calls(), std::vector<std::string>{kHideBanner});
  // This request goes through the manager, not the controller; the count stays at 1, the earlier
  // hide.
  AdvertisementManager::Instance().ShowBanner("");
  EXPECT_EQ(Network().Calls().size(), 1u) << "no banner while ads are off";

  AdvertisementManager::Instance().SetIsAdsDisabled(false);
  // Switching ads back on does not restore the banner: it takes a new ShowBanner() call.
  EXPECT_FALSE(controller.BannerEnabled());
  EXPECT_EQ(changes, (std::vector<bool>{true, false}));
  controller.ShowBanner();
  EXPECT_EQ(Network().Calls().back(), kShowBanner);
}

TEST_F(BannerTest, TheTestSwitchLeavesTheBannerAlone) {
  ReadyManager();
  BannerController& controller = BannerController::Instance();
  // Set before the show, since the switch is expected to stop the request before it reaches the
  // network.
  testing_support::SetField(controller, "disableTest", true);
  controller.ShowBanner();
  EXPECT_FALSE(controller.BannerEnabled());
  EXPECT_TRUE(Network().Calls().empty());
}

}  // namespace
