#pragma once
// One analytics back-end. Parameters keep the order they are given in.
#include <string_view>

#include "engine/platform/analytics.h"
#include "services/analytics/analytics_type.h"

class IAnalyticsImplementation {
 public:
  virtual ~IAnalyticsImplementation() = default;

  virtual AnalyticsType Type() const = 0;
  virtual void SendEvent(std::string_view eventName) = 0;
  virtual void SendEvent(std::string_view eventName, const engine::AnalyticsParameters& dictionary) = 0;
  virtual void ForceSendAll() = 0;
};
