/*
 * Turns the network's events into one answer per show. Begin stores the callback and starts a
 * timeout, then the network is asked to show; events mark the pending show as earned, and hidden,
 * display failure or the timeout leads to Finish, which answers and clears it. Rewarded and
 * interstitial shows each have their own PendingShow, so their events do not mix.
 */
#include "services/ads/mediation_advertisement.h"

#include <cmath>
#include <utility>

#include "core/delay_manager.h"
#include "engine/core/log.h"
#include "services/ads/mediation_settings.h"

// Listeners and delays capture this adapter but are tied to the owner, so the adapter has to live
// as long as the owner does.
MediationAdvertisement::MediationAdvertisement(engine::AdNetwork& network, const engine::Object& owner)
    : _network(network), _owner(owner) {}

void MediationAdvertisement::Initialize(const AdvertisementSettingsBase* settings, std::function<void()> callback) {
  // With settings of another type this pointer stays null: nothing is ever ready, loads do
  // nothing, shows answer false and the callback is not run.
  _mediationSettings = dynamic_cast<const MediationSettings*>(settings);
  if (_mediationSettings == nullptr) {
    engine::LogError("MediationAdvertisement needs MediationSettings; advertisements stay off");
    return;
  }
  _answerTimeout = _mediationSettings->AnswerTimeout;
  // The negated comparison also catches NaN, and isfinite catches infinity, which would otherwise
  // never time out. The correction goes to the member, leaving the asset unchanged.
  if (!(_answerTimeout > 0.0f) || !std::isfinite(_answerTimeout)) {
    engine::LogWarning(_mediationSettings->Name() + ": AnswerTimeout must be a positive number of seconds; using " +
                       std::to_string(static_cast<int>(MediationSettings::DefaultAnswerTimeout)));
    _answerTimeout = MediationSettings::DefaultAnswerTimeout;
  }
  _initializeCallback = std::move(callback);
  // The callback is stored and the listeners are added before the network starts, so an event
  // raised during its Initialize is not missed.
  ListenToNetwork();
  _network.Initialize(_mediationSettings->SdkKey);
  // An empty banner id means no banner; ShowBanner and HideBanner make the same test.
  if (!_mediationSettings->BannerAdUnitId.empty()) {
    _network.CreateBanner(_mediationSettings->BannerAdUnitId, _mediationSettings->BannerPosition,
                          _mediationSettings->BannerBackgroundColor);
  }
}

void MediationAdvertisement::ListenToNetwork() {
  using engine::AdFormat;
  _network.OnInitialized.Add([this] {
    // Taking the callback out means a repeated event cannot start the loading again.
    if (auto callback = std::exchange(_initializeCallback, nullptr)) callback();
    if (_mediationSettings->UseDebug) _network.ShowMediationDebugger();
  }, &_owner);
  _network.OnDisplayed.Add([this](const engine::AdUnit& unit) {
    if (IsUnit(unit, AdFormat::Interstitial) && _interstitialCallback.callback) _interstitialCallback.earned = true;
  }, &_owner);
  _network.OnRewardReceived.Add([this](const engine::AdUnit& unit, const engine::AdReward&) {
    if (!IsUnit(unit, AdFormat::Rewarded)) return;
    if (_rewardedVideoCallback.callback) {
      // Kept until the video is hidden: the game stays frozen while it is on screen.
      _rewardedVideoCallback.earned = true;
    } else {
      engine::LogWarning("Rewarded video: a reward arrived after its video was answered; not granted");
    }
  }, &_owner);
  _network.OnHidden.Add([this](const engine::AdUnit& unit) { OnAdEnded(unit); }, &_owner);
  _network.OnDisplayFailed.Add([this](const engine::AdUnit& unit, const engine::AdError&) { OnDisplayFailed(unit); },
                               &_owner);
}

// Both the format and the id must match, so events from other ad units are ignored. Callers pass
// only Rewarded or Interstitial; anything but Rewarded is compared with the interstitial id.
bool MediationAdvertisement::IsUnit(const engine::AdUnit& unit, engine::AdFormat format) const {
  if (_mediationSettings == nullptr || unit.format != format) return false;
  const std::string& id = format == engine::AdFormat::Rewarded ? _mediationSettings->RewardedAdUnitId
                                                                : _mediationSettings->InterstitialAdUnitId;
  return unit.unitId == id;
}

MediationAdvertisement::PendingShow& MediationAdvertisement::Pending(engine::AdFormat format) {
  return format == engine::AdFormat::Rewarded ? _rewardedVideoCallback : _interstitialCallback;
}

void MediationAdvertisement::OnAdEnded(const engine::AdUnit& unit) {
  for (engine::AdFormat format : {engine::AdFormat::Rewarded, engine::AdFormat::Interstitial}) {
    if (IsUnit(unit, format)) Finish(format, Pending(format).earned);
  }
}

void MediationAdvertisement::OnDisplayFailed(const engine::AdUnit& unit) {
  // A reward already received stays granted, however the video ended.
  if (IsUnit(unit, engine::AdFormat::Rewarded)) Finish(engine::AdFormat::Rewarded, _rewardedVideoCallback.earned);
  if (IsUnit(unit, engine::AdFormat::Interstitial)) Finish(engine::AdFormat::Interstitial, false);
}

// This runs before the network's Show, so an event raised inside that call already finds its
// callback. A callback still pending would be overwritten unanswered, which is why a caller must
// wait for one answer before the next show.
void MediationAdvertisement::Begin(engine::AdFormat format, Answer callback) {
  PendingShow& pending = Pending(format);
  DelayManager& delays = DelayManager::Instance();
  delays.StopExecuter(std::exchange(pending.timeout, {}));
  pending.callback = std::move(callback);
  pending.earned = false;
  // Time is unscaled because the game's time scale is 0 during the ad. If a reward arrives at 20 s
  // and the video never reports hidden, a 60 s timeout still answers true.
  pending.timeout = delays.ExecuteInTimeUnscaled(_answerTimeout, [this, format] {
    PendingShow& timedOut = Pending(format);
    timedOut.timeout = {};  // this delay is ending; nothing to stop
    engine::LogWarning(std::string("The ad network did not end the ") + std::string(engine::AdFormatName(format)) +
                       " ad in time; going on without it");
    Finish(format, timedOut.earned);
  }, &_owner);
}

void MediationAdvertisement::Finish(engine::AdFormat format, bool isSuccess) {
  PendingShow& pending = Pending(format);
  // The first ending takes the callback and later ones find none: after a timeout at 60 s, a
  // hidden event at 70 s does nothing unless a new show has begun.
  Answer callback = std::exchange(pending.callback, nullptr);
  if (!callback) return;
  if (pending.timeout) DelayManager::Instance().StopExecuter(std::exchange(pending.timeout, {}));
  pending.earned = false;
  // The answer goes out after the pending state is cleared, so the callback may start another show
  // of the same format without Finish wiping it.
  callback(isSuccess);
}

bool MediationAdvertisement::IsVideoReady() const {
  return _mediationSettings && _network.IsReady(engine::AdFormat::Rewarded, _mediationSettings->RewardedAdUnitId);
}

bool MediationAdvertisement::IsInterstitialReady() const {
  return _mediationSettings &&
         _network.IsReady(engine::AdFormat::Interstitial, _mediationSettings->InterstitialAdUnitId);
}

void MediationAdvertisement::LoadVideo() {
  if (_mediationSettings) _network.Load(engine::AdFormat::Rewarded, _mediationSettings->RewardedAdUnitId);
}

void MediationAdvertisement::LoadInterstitial() {
  if (_mediationSettings) _network.Load(engine::AdFormat::Interstitial, _mediationSettings->InterstitialAdUnitId);
}

void MediationAdvertisement::ShowVideo(Answer callback) {
  // Answering false here matters because the manager has already frozen the game and resumes only
  // on an answer.
  if (_mediationSettings == nullptr) {
    if (callback) callback(false);
    return;
  }
  Begin(engine::AdFormat::Rewarded, std::move(callback));
  _network.Show(engine::AdFormat::Rewarded, _mediationSettings->RewardedAdUnitId);
}

void MediationAdvertisement::ShowInterstitial(Answer callback) {
  if (_mediationSettings == nullptr) {
    if (callback) callback(false);
    return;
  }
  Begin(engine::AdFormat::Interstitial, std::move(callback));
  _network.Show(engine::AdFormat::Interstitial, _mediationSettings->InterstitialAdUnitId);
}

void MediationAdvertisement::ShowBanner() {
  if (_mediationSettings && !_mediationSettings->BannerAdUnitId.empty()) {
    _network.ShowBanner(_mediationSettings->BannerAdUnitId);
  }
}

void MediationAdvertisement::HideBanner() {
  if (_mediationSettings && !_mediationSettings->BannerAdUnitId.empty()) {
    _network.HideBanner(_mediationSettings->BannerAdUnitId);
  }
}
