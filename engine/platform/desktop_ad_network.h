#pragma once
// engine::DesktopAdNetwork: a local test network, so every ad path can be played on a
// desktop without any outside service.
//  - Initialising takes initializeSeconds, a load fills after fillSeconds (real time, the
//    engine's Clock); SetFailLoads / SetFailShows turn the answers into failures.
//  - Showing puts up a full-screen test card: Displayed at once, then a countdown of
//    adSeconds. A rewarded card may be skipped at any time (no reward); an interstitial can
//    be closed only when the countdown is over. Closing a rewarded card after the countdown
//    raises RewardReceived, then Hidden.
//  - Card() is the card's state. When the engine has an interface (a UiSystem service)
//    the card is also drawn over the game by the interface toolkit (TestAdCardView):
//    its close button calls CloseCard() and a tap on it ClickCard().
//    closeWhenCountdownEnds closes a card by itself once its countdown is over, so
//    headless runs never stall; a windowed run may turn it off to wait for the player.
//  - Main thread only.
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/ad_network.h"
#include "engine/scene/ref.h"
#include "engine/time/clock.h"

namespace engine {

class TestAdCardView;

struct DesktopAdNetworkSettings {
  double initializeSeconds = 0.25;  // real seconds
  double fillSeconds = 1.0;         // real seconds from Load to Loaded
  double adSeconds = 5.0;           // real seconds of a card's countdown
  bool closeWhenCountdownEnds = true;
};

// What the interface draws while a full-screen test ad is up.
struct TestAdCard {
  AdUnit ad;
  std::string title;
  double secondsLeft = 0.0;  // real seconds, 0 once the countdown is over
  bool closeAllowed = false;
};

struct TestBanner {
  std::string unitId;
  BannerPosition position = BannerPosition::Bottom;
  glm::vec4 background{0.0f};  // RGBA, 0..1
};

class DesktopAdNetwork final : public AdNetwork {
 public:
  // The clock must outlive the network.
  explicit DesktopAdNetwork(const Clock& clock, DesktopAdNetworkSettings settings = {});
  ~DesktopAdNetwork() override;
  DesktopAdNetwork(const DesktopAdNetwork&) = delete;
  DesktopAdNetwork& operator=(const DesktopAdNetwork&) = delete;

  void Initialize(std::string_view sdkKey) override;
  bool IsInitialized() const override { return initialized_; }
  void Load(AdFormat format, std::string_view unitId) override;
  bool IsReady(AdFormat format, std::string_view unitId) const override;
  void Show(AdFormat format, std::string_view unitId) override;
  void CreateBanner(std::string_view unitId, BannerPosition position, glm::vec4 background) override;
  void ShowBanner(std::string_view unitId) override;
  void HideBanner(std::string_view unitId) override;
  // Logs each unit's state.
  void ShowMediationDebugger() override;

  void ProcessInput() override;

  void SetFailLoads(bool fail) { failLoads_ = fail; }
  void SetFailShows(bool fail) { failShows_ = fail; }

  // The card up now, if any.
  std::optional<TestAdCard> Card() const;
  // False (and nothing happens) when no card is up or closing is not allowed yet.
  bool CloseCard();
  void ClickCard();

  std::vector<TestBanner> VisibleBanners() const;
  // The drawn card, while one is up in an engine with an interface.
  TestAdCardView* CardView() const;

 private:
  struct UnitState {
    bool ready = false;
    std::optional<double> fillsAt;  // clock seconds of a pending load
  };
  struct ShownCard {
    AdUnit ad;
    double endsAt = 0.0;  // clock seconds
  };
  struct BannerState {
    TestBanner look;
    bool visible = false;
  };
  using UnitKey = std::pair<AdFormat, std::string>;

  void Fail(AdNotificationKind kind, AdUnit ad, int code, std::string message);
  void RemoveCardView();
  double SecondsLeft() const;

  const Clock& clock_;
  DesktopAdNetworkSettings settings_;
  bool initializing_ = false;
  bool initialized_ = false;
  double initializedAt_ = 0.0;
  bool failLoads_ = false;
  bool failShows_ = false;
  std::map<UnitKey, UnitState> units_;
  std::optional<ShownCard> card_;
  Ref<TestAdCardView> view_;
  std::map<std::string, BannerState, std::less<>> banners_;
};

}  // namespace engine
