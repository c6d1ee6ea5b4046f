#pragma once
// Fans each analytics event out to the authored back-ends, in their order.
// Nothing is stored here and nothing is reported about the back-ends' own
// failures; an empty list sends nothing. The list is fixed once Initialize ran.
//
// The levels manager and the advertising manager report through the Send*
// helpers below, which spell each of the game's events exactly; every one goes
// to all back-ends.
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "core/scene_singleton.h"
#include "engine/platform/analytics.h"
#include "services/analytics/analytics_settings_base.h"
#include "services/analytics/analytics_type.h"
#include "services/analytics/i_analytics_implementation.h"

class AnalyticsManager : public SceneSingleton<AnalyticsManager> {
  ENGINE_TYPE(AnalyticsManager)

 public:
  // The level events name their level so, not by the catalogue's "level".
  static constexpr std::string_view LevelParameter = "关卡";

  void Reflect(engine::FieldVisitor& v) override;
  void Initialize() override;

  // Without a dictionary each back-end gets the one-argument SendEvent.
  void SendEvent(std::string_view eventName, const std::optional<engine::AnalyticsParameters>& dictionary = std::nullopt,
                 AnalyticsType types = AnalyticsType::All);
  void ForceSendAllEvents();

  // "level_start" and "level_finish"; each is followed by ForceSendAllEvents,
  // as level events are meant to leave the device at once.
  void SendLevelStart(std::string_view levelName);
  void SendLevelFinish(std::string_view levelName, int playSeconds, bool isWin);

  // `adType` is the advertisement type's name ("Rewarded", "Interstitial",
  // "Banner"); `connection` whether the device has any network reachability.
  void SendVideoAdsAvailable(std::string_view adType, std::string_view placement, bool isLoaded, bool connection);
  void SendVideoAdsStarted(std::string_view adType, std::string_view placement, bool connection);
  void SendVideoAdsWatch(std::string_view adType, std::string_view placement, bool isSuccess, bool connection);

 protected:
  std::vector<std::shared_ptr<IAnalyticsImplementation>> _currentImplementations;

 private:
  void SendAdEvent(std::string_view eventName, std::string_view adType, std::string_view placement,
                   std::string_view result, bool connection);

  std::vector<std::shared_ptr<AnalyticsSettingsBase>> _availableAnalytics;
  // Authored for the development back-end; deliberately left out of the list at run time.
  std::shared_ptr<AnalyticsSettingsBase> _editorSettings;
};
