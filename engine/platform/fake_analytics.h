/*
 * Appends reported events to a list in call order and counts flushes, which leave the list
 * untouched.
 */
#pragma once
// engine::FakeAnalytics: keeps every reported event for tests to inspect.
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/analytics.h"

namespace engine {

class FakeAnalytics final : public Analytics {
 public:
  struct Reported {
    std::string name;
    std::optional<AnalyticsParameters> parameters;  // empty for the one-argument form
  };

  void ReportEvent(std::string_view name) override { events_.push_back({std::string(name), std::nullopt}); }
  void ReportEvent(std::string_view name, const AnalyticsParameters& parameters) override {
    // Parameters are copied, so later changes by the caller don't show. An empty set still differs
    // from nullopt, which marks the one-argument form.
    events_.push_back({std::string(name), parameters});
  }
  void Flush() override { ++flushes_; }

  const std::vector<Reported>& Events() const { return events_; }
  int Flushes() const { return flushes_; }
  // Resets the flush count too, so later checks start from zero.
  void Clear() {
    events_.clear();
    flushes_ = 0;
  }

 private:
  std::vector<Reported> events_;
  int flushes_ = 0;
};

}  // namespace engine
