#pragma once
// engine::Analytics: reports named events with optional parameters.
//  - Parameters keep the order they were given in; values are text, whole numbers or flags.
//  - Back-ends may buffer; Flush() asks them to send what they hold now.
//  - Main thread only. Reached as Engine::Current().GetService<Analytics>().
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

using AnalyticsValue = std::variant<std::string, int, bool>;
using AnalyticsParameters = std::vector<std::pair<std::string, AnalyticsValue>>;

// The value as a log or a label shows it: text as is, numbers in decimal, "true"/"false".
std::string AnalyticsValueText(const AnalyticsValue& value);

class Analytics {
 public:
  virtual ~Analytics() = default;
  virtual void ReportEvent(std::string_view name) = 0;
  virtual void ReportEvent(std::string_view name, const AnalyticsParameters& parameters) = 0;
  virtual void Flush() = 0;
};

}  // namespace engine
