/*
 * Each request passes its guards, is reported to analytics and goes to the adapter picked in
 * Initialize; full-screen ads also freeze the game first. The adapter's answer then unfreezes the
 * game, reports the result, starts the ad lock and restarts loading. _showingAd ties the two
 * halves together: PauseGame sets it, ResumeGame clears it, and both full-screen requests are
 * refused while it is set. Initialize has to run before any show or hide call, since those use the
 * adapter without a null check.
 */
#include "services/ads/advertisement_manager.h"

#include <cmath>
#include <utility>

#include "core/delay_manager.h"
#include "core/save_access.h"
#include "core/time_manager.h"
#include "engine/assets/field_visitor.h"
#include "engine/audio/audio_system.h"
#include "engine/platform/device_facts.h"
#include "presentation/sound/sound_manager.h"
#include "services/ads/dummy_advertisement.h"
#include "services/analytics/analytics_manager.h"

ENGINE_DEFINE_TYPE(AdvertisementManager, engine::Component)

namespace {

// A device that cannot tell counts as connected: the network itself answers then.
bool HasConnection() {
  const auto* device = engine::Engine::Current().GetService<engine::DeviceFacts>();
  return device == nullptr || device->Reachability() != engine::NetworkReachability::None;
}

// Amounts under a millionth count as zero, so 1e-7 is not positive; NaN fails the first comparison
// and is not positive either.
bool IsPositive(float seconds) { return seconds > 0.0f && std::abs(seconds) >= 1e-6f; }

// Negative authored amounts mean nothing here; they are read as 0.
template <class T>
void NotNegative(T& value, const char* name) {
  // Because the test asks for value >= 0, a NaN fails it and becomes 0, just as -5 does.
  if (value >= T{0}) return;
  engine::LogWarning(std::string("AdvertisementManager: ") + name + " is negative; using 0");
  value = T{0};
}

}  // namespace

void AdvertisementManager::Reflect(engine::FieldVisitor& v) {
  SceneSingleton<AdvertisementManager>::Reflect(v);
  v.Field("platformSettings", platformSettings);
  v.Field("timeBetweenAds", timeBetweenAds);
  v.Field("levelsCountToShowInters", levelsCountToShowInters);
  v.Field("startAdLockDuration", startAdLockDuration);
}

void AdvertisementManager::Initialize() {
  NotNegative(timeBetweenAds, "timeBetweenAds");
  NotNegative(levelsCountToShowInters, "levelsCountToShowInters");
  AdvertisementSettingsBase* settings = platformSettings ? platformSettings->Value() : nullptr;
  // NewImplementation may return null when the network cannot run here, so the dummy covers both
  // that case and missing settings.
  if (settings) currentAdvertisement = settings->NewImplementation(*this);
  if (!currentAdvertisement) currentAdvertisement = std::make_unique<DummyAdvertisement>();
  // The dummy calls back inside this call, while a real network may do so much later;
  // currentAdvertisement must therefore be set first, because the load steps use it.
  currentAdvertisement->Initialize(settings, [this] {
    LoadInterstitialStep();
    LoadRewardedVideoStep();
    LoadBannerStep();
  });
  if (IsPositive(startAdLockDuration)) StartAdLock(startAdLockDuration);
}

bool AdvertisementManager::IsAdsDisabled() const {
  engine::SaveSerializer* save = CurrentSaveSerializer();
  // Without a save serializer ads count as enabled.
  return save ? save->Load<bool>(IsAdsDisabledKey, false) : false;
}

// The banner is hidden before the listeners are told, so they find it already down when ads are
// switched off.
void AdvertisementManager::SetIsAdsDisabled(bool value) {
  if (engine::SaveSerializer* save = CurrentSaveSerializer()) save->Save<bool>(IsAdsDisabledKey, value);
  if (value) HideBanner();
  OnAdsDisablingChanged.Invoke(value);
}

void AdvertisementManager::ShowVideo(std::function<void(bool)> showCallback, const std::string& placement) {
  // Wrapping the callback lets callers pass an empty one, and each exit below can answer without
  // checking.
  auto answer = [callback = std::move(showCallback)](bool isSuccess) {
    if (callback) callback(isSuccess);
  };
  // The ad on screen keeps its own answer; a second one would be lost behind it.
  if (IsAdShowing()) {
    answer(false);
    return;
  }
  const bool connection = HasConnection();
  const bool ready = currentAdvertisement->IsVideoReady();
  AnalyticsManager::Instance().SendVideoAdsAvailable(AdTypeName(AdType::Rewarded), placement, ready, connection);
  if (!connection) {
    ShowNoInternet();
    answer(false);
    return;
  }
  if (!ready) {
    LoadRewardedVideoStep();
    ShowNoVideo();
    answer(false);
    return;
  }
  AdShowStarted(AdType::Rewarded, placement);
  // The freeze comes before the adapter call because an adapter may answer at once, as the dummy
  // does; pausing afterwards would leave the game frozen with no answer still to come.
  PauseGame(AdType::Rewarded);
  // The caller is answered last, when _showingAd is already cleared, so its callback can ask for
  // another ad. The placement is captured by value because the answer may arrive after the
  // caller's string is gone.
  currentAdvertisement->ShowVideo([this, placement, answer](bool isSuccess) {
    ResumeGame();
    AdShowed(AdType::Rewarded, placement, isSuccess);
    StartAdLock(timeBetweenAds);
    LoadRewardedVideoStep();
    answer(isSuccess);
  });
}

void AdvertisementManager::ShowInterstitial(const std::string& placement) {
  // With levelsCountToShowInters at 2, calls after 0 or 1 completed levels end here without any
  // report, and the second completed level lets them through.
  if (CompletedLevelsCount() < levelsCountToShowInters) return;
  if (IsAdShowing()) return;
  const bool ready = currentAdvertisement->IsInterstitialReady();
  AnalyticsManager::Instance().SendVideoAdsAvailable(AdTypeName(AdType::Interstitial), placement, ready,
                                                     HasConnection());
  if (!ready) {
    LoadInterstitialStep();
    return;
  }
  // The lock and the switch are tested after the availability report and the load, so analytics
  // still hears of requests they turn down.
  if (IsAdLocked() || IsAdsDisabled()) return;
  AdShowStarted(AdType::Interstitial, placement);
  PauseGame(AdType::Interstitial);
  currentAdvertisement->ShowInterstitial([this, placement](bool isSuccess) {
    ResumeGame();
    AdShowed(AdType::Interstitial, placement, isSuccess);
    StartAdLock(timeBetweenAds);
    LoadInterstitialStep();
  });
}

// A banner neither freezes the game nor starts the ad lock, and the success reported is just
// whether it was ready at that moment.
void AdvertisementManager::ShowBanner(const std::string& placement) {
  if (IsAdsDisabled()) return;
  if (!currentAdvertisement->IsBannerReady()) currentAdvertisement->LoadBanner();
  AdShowStarted(AdType::Banner, placement);
  AdShowed(AdType::Banner, placement, currentAdvertisement->IsBannerReady());
  currentAdvertisement->ShowBanner();
}

void AdvertisementManager::HideBanner() { currentAdvertisement->HideBanner(); }

void AdvertisementManager::AdShowStarted(AdType adType, const std::string& placement) {
  AnalyticsManager::Instance().SendVideoAdsStarted(AdTypeName(adType), placement, HasConnection());
}

void AdvertisementManager::AdShowed(AdType adType, const std::string& placement, bool isSuccess) {
  AnalyticsManager::Instance().SendVideoAdsWatch(AdTypeName(adType), placement, isSuccess, HasConnection());
}

void AdvertisementManager::Start() { Instance(); }

void AdvertisementManager::OnApplicationPause(bool paused) {
  // A pause can arrive before Initialize has made the adapter.
  if (currentAdvertisement) currentAdvertisement->OnApplicationPause(paused);
}

// A new lock replaces the running one instead of adding to it: with a 120 s start lock, a video
// answered at 10 s moves the end to 40 s when timeBetweenAds is 30. A duration of 0 just ends the
// current lock.
void AdvertisementManager::StartAdLock(float duration) {
  if (adLockerTimer) adLockerTimer->Stop();
  if (!IsPositive(duration)) return;
  adLockerTimer = std::make_unique<UnscaledTimer>(duration, this);
  adLockerTimer->Start();
}

void AdvertisementManager::LoadInterstitialStep() {
  if (!currentAdvertisement->IsInterstitialReady()) currentAdvertisement->LoadInterstitial();
  DelayManager& delays = DelayManager::Instance();
  // Stopping the earlier countdown keeps a single retry chain per format, although shows and
  // answers also call this step. Called at 0 s and again at 3 s, it next runs at 8 s, not at both
  // 5 s and 8 s.
  delays.StopExecuter(std::exchange(interstitialLoadTimer, {}));
  interstitialLoadTimer = delays.ExecuteInTimeUnscaled(LoadRetrySeconds, [this] {
    // The delay that is now ending drops its own handle, so the step does not try to stop it.
    interstitialLoadTimer = {};
    LoadInterstitialStep();
  }, this);
}

void AdvertisementManager::LoadRewardedVideoStep() {
  if (!currentAdvertisement->IsVideoReady()) currentAdvertisement->LoadVideo();
  DelayManager& delays = DelayManager::Instance();
  delays.StopExecuter(std::exchange(rewardedVideoLoadTimer, {}));
  rewardedVideoLoadTimer = delays.ExecuteInTimeUnscaled(LoadRetrySeconds, [this] {
    rewardedVideoLoadTimer = {};
    LoadRewardedVideoStep();
  }, this);
}

// Banners have no retry countdown; ShowBanner asks for another load if none is ready.
void AdvertisementManager::LoadBannerStep() {
  if (!currentAdvertisement->IsBannerReady()) currentAdvertisement->LoadBanner();
}

void AdvertisementManager::PauseGame(AdType adType) {
  _showingAd = adType;
  TimeManager::Instance().SetTimeScale(0.0f);
  SoundManager::Instance().PauseAll();
  // Sounds started while the ad plays (the next screen's) wait as well.
  if (engine::AudioSystem* audio = engine::AudioSystem::TryCurrent()) audio->PauseAll();
}

void AdvertisementManager::ResumeGame() {
  _showingAd = AdType::None;
  // PauseGame saves no earlier time scale, so a slow-down active before the ad is not restored.
  TimeManager::Instance().SetDefaultImmediate();
  SoundManager::Instance().ResumeAll();
  if (engine::AudioSystem* audio = engine::AudioSystem::TryCurrent()) audio->ResumeAll();
}
