#pragma once
// engine::FakeAdNetwork: a scripted network for tests of the game's ad code.
//  - Records every call as one line ("Load Rewarded unit-r", "ShowBanner unit-b") so a test
//    asserts what the game asked for, in order.
//  - Nothing answers by itself: the test Deliver()s any notification, in any order, and it
//    is raised in the next ProcessInput, as a real network's would be.
//  - Readiness follows what was delivered (Loaded makes a unit ready; LoadFailed and
//    Displayed use it up); SetReady overrides it.
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/ad_network.h"

namespace engine {

class FakeAdNetwork final : public AdNetwork {
 public:
  FakeAdNetwork();

  void Initialize(std::string_view sdkKey) override;
  bool IsInitialized() const override { return initialized_; }
  void Load(AdFormat format, std::string_view unitId) override;
  bool IsReady(AdFormat format, std::string_view unitId) const override;
  void Show(AdFormat format, std::string_view unitId) override;
  void CreateBanner(std::string_view unitId, BannerPosition position, glm::vec4 background) override;
  void ShowBanner(std::string_view unitId) override;
  void HideBanner(std::string_view unitId) override;
  void ShowMediationDebugger() override { calls_.push_back("ShowMediationDebugger"); }

  void Deliver(AdNotification notification) { Post(std::move(notification)); }
  void SetReady(AdFormat format, std::string_view unitId, bool ready);

  const std::vector<std::string>& Calls() const { return calls_; }
  void ClearCalls() { calls_.clear(); }
  // Length of the key given to Initialize, the only trace of it kept.
  size_t KeyLength() const { return keyLength_; }

 private:
  std::vector<std::string> calls_;
  std::set<std::pair<AdFormat, std::string>> ready_;
  bool initialized_ = false;
  size_t keyLength_ = 0;
};

}  // namespace engine
