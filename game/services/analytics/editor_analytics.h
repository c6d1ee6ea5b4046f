/*
 * Pairs a back-end that keeps no state with the settings asset that creates it.
 */
#pragma once
// The development back-end: writes each event to the engine's log and sends
// nothing anywhere.
#include <memory>
#include <string_view>

#include "services/analytics/analytics_settings_base.h"

class EditorAnalyticsImplementation final : public IAnalyticsImplementation {
 public:
  // An event reaches this back-end when its mask includes the Editor bit, as the default All does.
  AnalyticsType Type() const override { return AnalyticsType::Editor; }
  void SendEvent(std::string_view eventName) override;
  void SendEvent(std::string_view eventName, const engine::AnalyticsParameters& dictionary) override;
  // Each event is logged as it arrives, so nothing is waiting to be flushed.
  void ForceSendAll() override {}
};

class EditorAnalyticsSettings final : public AnalyticsSettingsBase {
  ENGINE_TYPE(EditorAnalyticsSettings)

 protected:
  std::shared_ptr<IAnalyticsImplementation> NewImplementation() override {
    return std::make_shared<EditorAnalyticsImplementation>();
  }
};
