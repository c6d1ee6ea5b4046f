#pragma once
// engine::FakeDeviceFacts: every fact set by the test; store pages are recorded, and
// opened (true) only when they pass the same https rule as on a device.
#include <string>
#include <vector>

#include "engine/platform/device_facts.h"

namespace engine {

class FakeDeviceFacts final : public DeviceFacts {
 public:
  glm::ivec2 ScreenSize() const override { return screenSize; }
  ScreenInsets SafeAreaInsets() const override { return safeArea; }
  LanguageTag SystemLanguage() const override { return language; }
  NetworkReachability Reachability() const override { return reachability; }
  DateTime UtcNow() const override { return utcNow; }
  DateTime LocalNow() const override { return utcNow.AddSeconds(utcOffsetSeconds); }
  bool OpenStorePage(std::string_view url) override;

  const std::vector<std::string>& OpenedPages() const { return opened_; }

  glm::ivec2 screenSize{720, 1280};  // pixels
  ScreenInsets safeArea;
  LanguageTag language{"en", "", ""};
  NetworkReachability reachability = NetworkReachability::LocalArea;
  DateTime utcNow;
  int utcOffsetSeconds = 0;

 private:
  std::vector<std::string> opened_;
};

}  // namespace engine
