/*
 * Holds the event names, parameter keys and result words as compile-time string views, grouped by
 * subject. AnalyticsManager picks from them and copies the keys and result words into std::string
 * when it builds a parameter list. Changing a literal here changes what every back-end receives.
 */
#pragma once
// The vocabulary of the game's analytics events, as the dashboards know it.
#include <string_view>

class AnalyticsKeys {
 public:
  struct Ads {
    static constexpr std::string_view VideoAdsAvailable = "video_ads_available";
    static constexpr std::string_view VideoAdsStarted = "video_ads_started";
    static constexpr std::string_view VideoAdsWatch = "video_ads_watch";

    struct Parameters {
      static constexpr std::string_view AdType = "ad_type";
      static constexpr std::string_view Placement = "placement";
      static constexpr std::string_view Result = "result";
      static constexpr std::string_view Connection = "connection";
    };
    // Sent under "result" with VideoAdsAvailable: Success when the ad was loaded, NotAvailable
    // otherwise.
    struct AdTryShowResult {
      static constexpr std::string_view Success = "success";
      static constexpr std::string_view NotAvailable = "not_available";
    };
    // Start goes with VideoAdsStarted; Watched and Canceled go with VideoAdsWatch.
    struct AdShowedResult {
      static constexpr std::string_view Watched = "watched";
      static constexpr std::string_view Canceled = "canceled";
      static constexpr std::string_view Start = "start";
    };
  };

  struct Levels {
    static constexpr std::string_view LevelStart = "level_start";
    static constexpr std::string_view LevelFinish = "level_finish";

    struct Parameters {
      static constexpr std::string_view Level = "level";
      static constexpr std::string_view Result = "result";
      // Whole seconds: SendLevelFinish passes an int.
      static constexpr std::string_view Time = "time";
      static constexpr std::string_view Progress = "progress";
      static constexpr std::string_view Score = "score";
    };
  };
};
