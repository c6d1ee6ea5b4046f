/*
 * Imitates an ad network with due times instead of real work: Initialize, Load and Show each store
 * a clock time, and ProcessInput compares it with now and posts the outcome. Calls have to go
 * Initialize, Load, Show, with ProcessInput running in between, since each step is refused until
 * the one before it has come due. card_ holds the state of the ad on screen; the drawn view only
 * reads it through Card() and calls back into CloseCard and ClickCard.
 */
#include "engine/platform/desktop_ad_network.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/platform/desktop_ad_network_card.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_system.h"

namespace engine {
namespace {

// The test network's error numbers, shown in logs next to the message.
enum TestAdError { kNotInitialized = 1, kNoFill = 2, kNotReady = 3, kShowRefused = 4, kCardUp = 5 };

std::string CardTitle(const AdUnit& ad) {
  return std::string(ad.format == AdFormat::Rewarded ? "Test rewarded video" : "Test interstitial") + " (" +
         ad.unitId + ")";
}

}  // namespace

DesktopAdNetwork::DesktopAdNetwork(const Clock& clock, DesktopAdNetworkSettings settings)
    : clock_(clock), settings_(settings) {}

DesktopAdNetwork::~DesktopAdNetwork() { RemoveCardView(); }

TestAdCardView* DesktopAdNetwork::CardView() const { return view_.Get(); }

// Detach comes before Destroy, so an update or a click that still reaches the object finds no
// network behind it. view_ is already empty by then, so a second call returns early.
void DesktopAdNetwork::RemoveCardView() {
  TestAdCardView* view = view_.Get();
  view_.Reset();
  if (!view) return;
  view->Detach();
  view->GetSceneObject().GetWorld().Destroy(view->GetSceneObject());
}

void DesktopAdNetwork::Initialize(std::string_view sdkKey) {
  if (initializing_ || initialized_) return;
  if (sdkKey.empty()) {
    LogError("Test ad network: no SDK key given; ads stay off");
    return;
  }
  LogInfo("Test ad network: initialising");
  initializing_ = true;
  // A due time: begun at 10.0 with 0.25 s, initialising ends at the first ProcessInput from 10.25
  // on.
  initializedAt_ = clock_.Now() + settings_.initializeSeconds;
}

void DesktopAdNetwork::Fail(AdNotificationKind kind, AdUnit ad, int code, std::string message) {
  Post({kind, std::move(ad), AdError{code, std::move(message)}, {}});
}

void DesktopAdNetwork::Load(AdFormat format, std::string_view unitId) {
  AdUnit ad{format, std::string(unitId)};
  if (format == AdFormat::Banner) {
    LogError("Test ad network: banners are created, not loaded (" + ad.unitId + ")");
    return;
  }
  if (!initialized_) {
    Fail(AdNotificationKind::LoadFailed, std::move(ad), kNotInitialized, "not initialised");
    return;
  }
  // Creates the entry on first use. It stays after a failed load or a shown ad, which the debugger
  // lists as empty. ready and fillsAt are never both set, so a unit is empty, loading or loaded.
  UnitState& unit = units_[{format, ad.unitId}];
  if (unit.ready || unit.fillsAt) return;  // one load at a time per unit
  unit.fillsAt = clock_.Now() + settings_.fillSeconds;
}

bool DesktopAdNetwork::IsReady(AdFormat format, std::string_view unitId) const {
  auto it = units_.find({format, std::string(unitId)});
  return it != units_.end() && it->second.ready;
}

void DesktopAdNetwork::Show(AdFormat format, std::string_view unitId) {
  AdUnit ad{format, std::string(unitId)};
  if (format == AdFormat::Banner) {
    LogError("Test ad network: banners are shown with ShowBanner (" + ad.unitId + ")");
    return;
  }
  // Tested before the unit is looked at, so a refusal here leaves that unit's loaded ad ready for
  // later.
  if (card_) {
    Fail(AdNotificationKind::DisplayFailed, std::move(ad), kCardUp, "another ad is showing");
    return;
  }
  auto it = units_.find({format, ad.unitId});
  if (it == units_.end() || !it->second.ready) {
    Fail(AdNotificationKind::DisplayFailed, std::move(ad), kNotReady, "not loaded");
    return;
  }
  it->second.ready = false;  // a shown ad is used up, as on a real network
  // The ad is already used up at this point, so a show refused by the switch needs a new Load too.
  if (failShows_) {
    Fail(AdNotificationKind::DisplayFailed, std::move(ad), kShowRefused, "show refused by the test switch");
    return;
  }
  // Must be set before Build, whose first Refresh reads it through Card(). It takes a copy of ad,
  // because the Post at the end moves ad away.
  card_ = ShownCard{ad, clock_.Now() + settings_.adSeconds};
  LogInfo("Test ad network: showing " + CardTitle(ad));
  if (Engine* engine = Engine::TryCurrent(); engine && UiSystem::Current()) {
    view_ = TestAdCardView::Build(engine->GetWorld(), *this);
  }
  Post({AdNotificationKind::Displayed, std::move(ad), {}, {}});
}

void DesktopAdNetwork::CreateBanner(std::string_view unitId, BannerPosition position, glm::vec4 background) {
  // Creating a banner again replaces its look but leaves visible as it was; a new one starts
  // hidden.
  BannerState& banner = banners_[std::string(unitId)];
  banner.look = TestBanner{std::string(unitId), position, background};
}

void DesktopAdNetwork::ShowBanner(std::string_view unitId) {
  auto it = banners_.find(unitId);
  if (it == banners_.end()) {
    LogWarning("Test ad network: no banner was created for " + std::string(unitId));
    return;
  }
  it->second.visible = true;
}

void DesktopAdNetwork::HideBanner(std::string_view unitId) {
  auto it = banners_.find(unitId);
  if (it != banners_.end()) it->second.visible = false;
}

void DesktopAdNetwork::ShowMediationDebugger() {
  LogInfo(std::string("Test ad network: ") + (initialized_ ? "initialised" : "not initialised"));
  for (const auto& [key, unit] : units_) {
    LogInfo("Test ad network: " + std::string(AdFormatName(key.first)) + " " + key.second + ": " +
            (unit.ready ? "loaded" : unit.fillsAt ? "loading" : "empty"));
  }
  for (const auto& [id, banner] : banners_) {
    LogInfo("Test ad network: Banner " + id + ": " + (banner.visible ? "shown" : "hidden"));
  }
}

// Clamped at zero: a card shown at 10 for 5 s has 3 left at 12 and 0, not -1, at 16.
double DesktopAdNetwork::SecondsLeft() const { return card_ ? std::max(0.0, card_->endsAt - clock_.Now()) : 0.0; }

std::optional<TestAdCard> DesktopAdNetwork::Card() const {
  if (!card_) return std::nullopt;
  TestAdCard card;
  card.ad = card_->ad;
  card.title = CardTitle(card_->ad);
  card.secondsLeft = SecondsLeft();
  card.closeAllowed = card_->ad.format == AdFormat::Rewarded || card.secondsLeft <= 0.0;
  return card;
}

bool DesktopAdNetwork::CloseCard() {
  // One snapshot serves both tests, so they agree on the time left. With 3 s left a rewarded card
  // posts only Hidden and an interstitial is refused; at 0 the rewarded card posts RewardReceived
  // first.
  const std::optional<TestAdCard> card = Card();
  if (!card || !card->closeAllowed) return false;
  if (card->ad.format == AdFormat::Rewarded && card->secondsLeft <= 0.0) {
    Post({AdNotificationKind::RewardReceived, card->ad, {}, AdReward{"reward", 1}});
  }
  Post({AdNotificationKind::Hidden, card->ad, {}, {}});
  card_.reset();
  RemoveCardView();
  return true;
}

void DesktopAdNetwork::ClickCard() {
  if (card_) Post({AdNotificationKind::Clicked, card_->ad, {}, {}});
}

std::vector<TestBanner> DesktopAdNetwork::VisibleBanners() const {
  std::vector<TestBanner> visible;
  for (const auto& [id, banner] : banners_) {
    if (banner.visible) visible.push_back(banner.look);
  }
  return visible;
}

void DesktopAdNetwork::ProcessInput() {
  const double now = clock_.Now();
  if (initializing_ && now >= initializedAt_) {
    initializing_ = false;
    initialized_ = true;
    Post({AdNotificationKind::Initialized, {}, {}, {}});
  }
  for (auto& [key, unit] : units_) {
    if (!unit.fillsAt || now < *unit.fillsAt) continue;
    // Cleared for both outcomes: if it stayed set after a failure, Load would take the unit for
    // loading and return early.
    unit.fillsAt.reset();
    AdUnit ad{key.first, key.second};
    // Read when the load falls due, not in Load, so the switch also decides loads that are already
    // pending.
    if (failLoads_) {
      Fail(AdNotificationKind::LoadFailed, std::move(ad), kNoFill, "no fill");
    } else {
      unit.ready = true;
      Post({AdNotificationKind::Loaded, std::move(ad), {}, {}});
    }
  }
  if (card_ && settings_.closeWhenCountdownEnds && SecondsLeft() <= 0.0) CloseCard();
  AdNetwork::ProcessInput();
}

}  // namespace engine
