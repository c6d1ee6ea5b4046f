/*
 * Turns the game's level and ad reports into named events with parameters and passes them to the
 * active back-ends. Initialize must run first, since it fills _currentImplementations from the
 * authored settings; until then each send loops over nothing. The ad helpers go through
 * SendAdEvent and the level helpers build their own parameters, and both end in SendEvent, where
 * the type mask picks the receivers.
 */
#include "services/analytics/analytics_manager.h"

#include <string>

#include "engine/assets/field_visitor.h"
#include "services/analytics/analytics_keys.h"

ENGINE_DEFINE_TYPE(AnalyticsManager, engine::Component)

void AnalyticsManager::Reflect(engine::FieldVisitor& v) {
  SceneSingleton::Reflect(v);
  v.Field("_availableAnalytics", _availableAnalytics);
  v.Field("_editorSettings", _editorSettings);
}

// Call it once: it appends without clearing, so a second run would list the same back-ends again
// and each event would reach them twice.
void AnalyticsManager::Initialize() {
  SceneSingleton::Initialize();
  for (const auto& settings : _availableAnalytics) {
    // An empty authored slot (or an asset that failed to load) adds no back-end rather than a null one.
    if (!settings) continue;
    // Settings whose Implementation is null are left out too, so the sending loops can use each
    // entry without a check.
    if (const auto& implementation = settings->Implementation()) _currentImplementations.push_back(implementation);
  }
}

void AnalyticsManager::SendEvent(std::string_view eventName, const std::optional<engine::AnalyticsParameters>& dictionary,
                                 AnalyticsType types) {
  for (const auto& implementation : _currentImplementations) {
    // With types = Service (2), an Editor back-end (1) gives 2 & 1 = 0, which is not 1, so it is
    // skipped; All (-1) has every bit set and passes them all.
    if (!AnalyticsTypeAccepts(types, implementation->Type())) continue;
    if (dictionary) {
      implementation->SendEvent(eventName, *dictionary);
    } else {
      implementation->SendEvent(eventName);
    }
  }
}

void AnalyticsManager::ForceSendAllEvents() {
  for (const auto& implementation : _currentImplementations) implementation->ForceSendAll();
}

void AnalyticsManager::SendLevelStart(std::string_view levelName) {
  SendEvent(AnalyticsKeys::Levels::LevelStart,
            engine::AnalyticsParameters{{std::string(LevelParameter), std::string(levelName)}});
  // Must come after SendEvent, so that the flush covers the event just reported.
  ForceSendAllEvents();
}

void AnalyticsManager::SendLevelFinish(std::string_view levelName, int playSeconds, bool isWin) {
  using Keys = AnalyticsKeys::Levels::Parameters;
  // The result travels as a bool here, while the ad events put a word under the same "result" key.
  SendEvent(AnalyticsKeys::Levels::LevelFinish,
            engine::AnalyticsParameters{{std::string(LevelParameter), std::string(levelName)},
                                        {std::string(Keys::Time), playSeconds},
                                        {std::string(Keys::Result), isWin}});
  ForceSendAllEvents();
}

void AnalyticsManager::SendVideoAdsAvailable(std::string_view adType, std::string_view placement, bool isLoaded,
                                             bool connection) {
  using Result = AnalyticsKeys::Ads::AdTryShowResult;
  SendAdEvent(AnalyticsKeys::Ads::VideoAdsAvailable, adType, placement,
              isLoaded ? Result::Success : Result::NotAvailable, connection);
}

void AnalyticsManager::SendVideoAdsStarted(std::string_view adType, std::string_view placement, bool connection) {
  SendAdEvent(AnalyticsKeys::Ads::VideoAdsStarted, adType, placement, AnalyticsKeys::Ads::AdShowedResult::Start,
              connection);
}

void AnalyticsManager::SendVideoAdsWatch(std::string_view adType, std::string_view placement, bool isSuccess,
                                         bool connection) {
  using Result = AnalyticsKeys::Ads::AdShowedResult;
  SendAdEvent(AnalyticsKeys::Ads::VideoAdsWatch, adType, placement, isSuccess ? Result::Watched : Result::Canceled,
              connection);
}

// Gives the ad events one shape: the same four keys in the same order. A cancelled rewarded video
// sent through SendVideoAdsWatch becomes "video_ads_watch" with ad_type "Rewarded", its placement,
// result "canceled" and the connection flag. Unlike the level events, it does not force a flush.
void AnalyticsManager::SendAdEvent(std::string_view eventName, std::string_view adType, std::string_view placement,
                                   std::string_view result, bool connection) {
  using Keys = AnalyticsKeys::Ads::Parameters;
  SendEvent(eventName, engine::AnalyticsParameters{{std::string(Keys::AdType), std::string(adType)},
                                                   {std::string(Keys::Placement), std::string(placement)},
                                                   {std::string(Keys::Result), std::string(result)},
                                                   {std::string(Keys::Connection), connection}});
}
