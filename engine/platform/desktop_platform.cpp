/*
 * Builds the desktop back-ends from what the host supplies and gives the engine their addresses.
 * The calendar feeds the journal, the notification schedule and the device facts, and analytics,
 * attribution and social share that one journal. The bundle keeps ownership, so it must not move
 * after Register.
 */
#include "engine/platform/desktop_platform.h"

namespace engine {
namespace {

DesktopDeviceFactsSettings DeviceSettings(const PlatformLaunchOptions& launch) {
  DesktopDeviceFactsSettings settings;
  settings.languageOverride = launch.language;
  settings.notchInset = launch.notch ? DesktopDeviceFacts::kSimulatedNotchInset : 0;
  return settings;
}

}  // namespace

// Members are built in declaration order, not list order, so calendar and journal must stay
// declared before their users.
DesktopPlatform::DesktopPlatform(const std::string& dataFolder, FileSystem& fileSystem, Preferences& preferences,
                                 const Input& input, const Clock& clock, const PlatformLaunchOptions& launch)
    : haptics(&preferences),
      ads(clock),
      journal(dataFolder, fileSystem, calendar),
      analytics(journal),
      attribution(journal),
      social(journal),
      notifications(dataFolder, fileSystem, calendar, launch.notificationCategory),
      device(input, calendar, DeviceSettings(launch)) {}

void DesktopPlatform::Register(Engine& engine) {
  engine.SetService<Haptics>(&haptics);
  engine.SetService<AdNetwork>(&ads);
  engine.SetService<Analytics>(&analytics);
  engine.SetService<Attribution>(&attribution);
  engine.SetService<Social>(&social);
  engine.SetService<NotificationRegistrar>(&notifications);
  engine.SetService<WebRequests>(&web);
  engine.SetService<DeviceFacts>(&device);
  // SetService alone gives no frame step; that takes AddSystem.
  for (EngineSystem* system : std::initializer_list<EngineSystem*>{&ads, &social, &notifications, &web, &device}) {
    engine.AddSystem(*system);
  }
}

}  // namespace engine
