#pragma once
// engine::AdNetwork: the advertising network the game's ad adapter talks to.
//  - Full-screen ads (interstitial, rewarded) and banners, each by the network's unit id.
//  - Every answer is a notification raised through the Event members on the main thread,
//    in the network's ProcessInput: never inside the call that caused it, so a handler may
//    call the network again (a failed load that reloads waits for the next frame).
//  - Back-ends: DesktopAdNetwork (a local test network with a full-screen test card) and
//    FakeAdNetwork (tests deliver any notification in any order).
//  - Registered by the host as an EngineSystem and as the AdNetwork service.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/assets/field_type.h"
#include "engine/core/event.h"
#include "engine/scene/engine.h"

namespace engine {

enum class AdFormat { Interstitial, Rewarded, Banner };
enum class BannerPosition { Top, Bottom };
inline constexpr EnumName kBannerPositionNames[] = {{"Top", 0}, {"Bottom", 1}};
constexpr std::span<const EnumName> EnumNames(BannerPosition) { return kBannerPositionNames; }

std::string_view AdFormatName(AdFormat format);

struct AdUnit {
  AdFormat format = AdFormat::Interstitial;
  std::string unitId;
  bool operator==(const AdUnit&) const = default;
};

struct AdError {
  int code = 0;  // the network's own number; 0 when it gave none
  std::string message;
};

struct AdReward {
  std::string label;
  int amount = 0;
};

enum class AdNotificationKind { Initialized, Loaded, LoadFailed, Displayed, DisplayFailed, Clicked, Hidden, RewardReceived };

struct AdNotification {
  AdNotificationKind kind = AdNotificationKind::Initialized;
  AdUnit ad;       // empty for Initialized
  AdError error;   // LoadFailed, DisplayFailed
  AdReward reward;  // RewardReceived
};

class AdNetwork : public EngineSystem {
 public:
  ~AdNetwork() override = default;

  // The key is a secret: back-ends never log or store it in the clear.
  virtual void Initialize(std::string_view sdkKey) = 0;
  virtual bool IsInitialized() const = 0;

  // Full-screen formats only (Interstitial, Rewarded).
  virtual void Load(AdFormat format, std::string_view unitId) = 0;
  virtual bool IsReady(AdFormat format, std::string_view unitId) const = 0;
  virtual void Show(AdFormat format, std::string_view unitId) = 0;

  // The network's own view of its state and ad units, for developers; nothing where it has none.
  virtual void ShowMediationDebugger() {}

  virtual void CreateBanner(std::string_view unitId, BannerPosition position, glm::vec4 background) = 0;
  virtual void ShowBanner(std::string_view unitId) = 0;
  virtual void HideBanner(std::string_view unitId) = 0;

  // Delivers what was posted before this frame's call, in order.
  void ProcessInput() override;

  Event<> OnInitialized;
  Event<const AdUnit&> OnLoaded;
  Event<const AdUnit&, const AdError&> OnLoadFailed;
  Event<const AdUnit&> OnDisplayed;
  Event<const AdUnit&, const AdError&> OnDisplayFailed;
  Event<const AdUnit&> OnClicked;
  Event<const AdUnit&> OnHidden;
  Event<const AdUnit&, const AdReward&> OnRewardReceived;

 protected:
  // Queued for the next delivery.
  void Post(AdNotification notification);

 private:
  void Raise(const AdNotification& notification);

  std::vector<AdNotification> posted_;
};

}  // namespace engine
