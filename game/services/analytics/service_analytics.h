#pragma once
// The back-end that forwards to the engine's analytics service. The service is
// looked up on every call because this object lives in a settings asset, which
// may outlive the engine it was first used with; with no service the events are
// dropped, as the service's own failures are its business.
#include <memory>
#include <string_view>

#include "services/analytics/analytics_settings_base.h"

class ServiceAnalyticsImplementation final : public IAnalyticsImplementation {
 public:
  AnalyticsType Type() const override { return AnalyticsType::Service; }
  void SendEvent(std::string_view eventName) override;
  void SendEvent(std::string_view eventName, const engine::AnalyticsParameters& dictionary) override;
  void ForceSendAll() override;
};

class ServiceAnalyticsSettings final : public AnalyticsSettingsBase {
  ENGINE_TYPE(ServiceAnalyticsSettings)

 protected:
  std::shared_ptr<IAnalyticsImplementation> NewImplementation() override {
    return std::make_shared<ServiceAnalyticsImplementation>();
  }
};
