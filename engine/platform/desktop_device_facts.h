#pragma once
// engine::DesktopDeviceFacts: the desktop as a phone would describe itself.
//  - The screen is the window (engine::Input's size); a notch can be simulated as a top
//    inset, so the interface's safe-area fitting can be seen on a desktop.
//  - The language is read once, at start (see system_language.h).
//  - Reachability: LocalArea while any interface other than the loopback is up with an
//    address, None otherwise; a desktop has no carrier network.
//  - A store page opens through `storeOpener` (xdg-open) started directly with the address
//    as its one argument, never through a shell. The child is reaped in ProcessInput.
//  - Registered by the host as an EngineSystem and as the DeviceFacts service.
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

#include "engine/platform/calendar_clock.h"
#include "engine/platform/device_facts.h"
#include "engine/platform/input.h"
#include "engine/platform/system_language.h"
#include "engine/scene/engine.h"

namespace engine {

struct DesktopDeviceFactsSettings {
  std::optional<std::string> languageOverride;  // --language
  int notchInset = 0;                           // pixels hidden at the top; 0 for none
  std::string storeOpener = "xdg-open";         // looked up on PATH
  EnvironmentLookup environment;                // the process environment when empty
};

class DesktopDeviceFacts final : public DeviceFacts, public EngineSystem {
 public:
  static constexpr int kSimulatedNotchInset = 88;  // pixels, about a phone's at 720x1280

  // The input and the clock outlive the facts.
  DesktopDeviceFacts(const Input& input, const CalendarClock& clock, DesktopDeviceFactsSettings settings = {});
  ~DesktopDeviceFacts() override;

  glm::ivec2 ScreenSize() const override { return input_.WindowSize(); }
  ScreenInsets SafeAreaInsets() const override { return ScreenInsets{0, notchInset_, 0, 0}; }
  LanguageTag SystemLanguage() const override { return language_; }
  NetworkReachability Reachability() const override;
  DateTime UtcNow() const override { return clock_.UtcNow(); }
  DateTime LocalNow() const override { return clock_.LocalNow(); }
  bool OpenStorePage(std::string_view url) override;

  void ProcessInput() override;

  size_t OpenersRunning() const { return children_.size(); }

 private:
  const Input& input_;
  const CalendarClock& clock_;
  LanguageTag language_;
  int notchInset_;
  std::string storeOpener_;
  std::vector<pid_t> children_;
};

}  // namespace engine
