#pragma once
// engine::DesktopAnalytics: events go to the AnalyticsJournal as
// {"time", "source": "analytics", "event", "parameters"?}, in the order reported.
#include "engine/platform/analytics.h"
#include "engine/platform/analytics_journal.h"

namespace engine {

class DesktopAnalytics final : public Analytics {
 public:
  // The journal outlives the service.
  explicit DesktopAnalytics(AnalyticsJournal& journal) : journal_(journal) {}

  void ReportEvent(std::string_view name) override;
  void ReportEvent(std::string_view name, const AnalyticsParameters& parameters) override;
  void Flush() override { journal_.Flush(); }

 private:
  AnalyticsJournal& journal_;
};

}  // namespace engine
