#pragma once
// engine::DesktopPlatform: every platform service's desktop back-end, made and registered
// together by the host.
//  - Files (the analytics journal, the notification schedule) go in the data folder.
//  - Made after the engine (the ad network counts on its clock) but owned outside it, so
//    components may still use the services while the engine shuts down.
#include <string>

#include "engine/platform/analytics_journal.h"
#include "engine/platform/calendar_clock.h"
#include "engine/platform/curl_web_requests.h"
#include "engine/platform/desktop_ad_network.h"
#include "engine/platform/desktop_analytics.h"
#include "engine/platform/desktop_attribution.h"
#include "engine/platform/desktop_device_facts.h"
#include "engine/platform/desktop_haptics.h"
#include "engine/platform/desktop_notification_registrar.h"
#include "engine/platform/desktop_social.h"
#include "engine/platform/launch_options.h"

namespace engine {

class Preferences;

struct DesktopPlatform {
  // Everything given outlives the platform, except `clock`, which only has to outlive
  // the engine's last frame.
  DesktopPlatform(const std::string& dataFolder, FileSystem& fileSystem, Preferences& preferences, const Input& input,
                  const Clock& clock, const PlatformLaunchOptions& launch);

  void Register(Engine& engine);

  SystemCalendarClock calendar;
  DesktopHaptics haptics;
  DesktopAdNetwork ads;
  AnalyticsJournal journal;  // before its writers, so it flushes after they are gone
  DesktopAnalytics analytics;
  DesktopAttribution attribution;
  DesktopSocial social;
  DesktopNotificationRegistrar notifications;
  CurlWebRequests web;
  DesktopDeviceFacts device;
};

}  // namespace engine
