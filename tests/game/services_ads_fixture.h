/*
 * AdsWorld joins one test engine with the records the ad tests read: network calls, analytics
 * events and video answers. Manager() creates and starts the manager, ReadyManager() also feeds it
 * the notifications of a successful start and empties the call and event records, and Deliver()
 * plays the network's part from then on. AdsFixture offers the same helpers to TEST_F.
 */
#pragma once
// An advertisement manager authored with chosen rules over the fake ad network,
// with helpers to answer as the network would.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/statistics_manager.h"
#include "engine/assets/resources.h"
#include "engine/platform/fake_platform.h"
#include "services/ads/local_advertisement_manager.h"
#include "support/set_field.h"
#include "support/test_world.h"

namespace services_testing {

// Data/Ads/MediationSettings
inline const engine::AdUnit kRewarded{engine::AdFormat::Rewarded, "cutline-rewarded"};
inline const engine::AdUnit kInterstitial{engine::AdFormat::Interstitial, "cutline-interstitial"};
// Has to agree with the loaded settings: the timeout test expects a frozen game 59 seconds into
// the wait and a running one at 60.1.
inline constexpr double kAnswerTimeout = 60.0;  // seconds, as authored

// With the defaults neither a level count nor a start lock holds back the first interstitial.
// Designated initializers have to follow this order of fields.
struct AdRules {
  float timeBetweenAds = 30.0f;
  int levelsCountToShowInters = 0;
  float startAdLockDuration = 0.0f;
};

// One engine per instance; a table test makes one per case.
class AdsWorld {
 public:
  engine::FakeAdNetwork& Network() { return world.GetPlatform().ads; }
  engine::FakeAnalytics& Analytics() { return world.GetPlatform().analytics; }
  float TimeScale() { return world.GetTime().TimeScale(); }

  // The manager as the game's scene carries it, with these rules; not yet initialised by the network.
  AdvertisementManager& Manager(const AdRules& rules = {}) {
    auto& manager =
        world.GetWorld().CreateObject("AdvertisementManager").AddComponent<LocalAdvertisementManager>();
    // The fields are filled in before the first Instance() call below, which makes this component
    // the current manager and starts the network with them.
    testing_support::SetField(manager, "platformSettings",
                              world.GetResources().Load<MultiPlatformAdvertisementSettings>(
                                  "Data/Ads/AdvertisementSettings"));
    testing_support::SetField(manager, "timeBetweenAds", rules.timeBetweenAds);
    testing_support::SetField(manager, "levelsCountToShowInters", rules.levelsCountToShowInters);
    testing_support::SetField(manager, "startAdLockDuration", rules.startAdLockDuration);
    EXPECT_EQ(&AdvertisementManager::Instance(), &manager);
    return manager;
  }
  // Initialised, with both full-screen formats loaded.
  AdvertisementManager& ReadyManager(const AdRules& rules = {}) {
    AdvertisementManager& manager = Manager(rules);
    // Initialized goes first because it starts the loading; the load requests it causes are
    // dropped by ClearCalls() below.
    Deliver(engine::AdNotificationKind::Initialized, {});
    Deliver(engine::AdNotificationKind::Loaded, kRewarded);
    Deliver(engine::AdNotificationKind::Loaded, kInterstitial);
    Network().ClearCalls();
    Analytics().Clear();
    return manager;
  }
  // Steps once after the notification, so the caller can check its effect at once.
  void Deliver(engine::AdNotificationKind kind, const engine::AdUnit& ad) {
    Network().Deliver({.kind = kind, .ad = ad, .error = {}, .reward = {}});
    world.Step();
  }
  // An empty answers list means the request is still open; true stands for a paid video, false for
  // one that was not.
  void ShowVideo() {
    AdvertisementManager::Instance().ShowVideo([this](bool isSuccess) { answers.push_back(isSuccess); }, "");
  }
  void CompleteLevels(int count) { StatisticsManager::Instance().SetCompletedLevelsCount(count); }
  // Counts exact matches of the whole call text, unit id included.
  int CallsOf(const std::string& call) {
    int count = 0;
    for (const std::string& made : world.GetPlatform().ads.Calls()) count += made == call ? 1 : 0;
    return count;
  }
  std::vector<std::string> EventNames() {
    std::vector<std::string> names;
    for (const auto& event : Analytics().Events()) names.push_back(event.name);
    return names;
  }

  testing_support::TestWorld world;
  std::vector<bool> answers;
};

class AdsFixture : public ::testing::Test, public AdsWorld {};

}  // namespace services_testing
