/*
 * Turns each reported event into one ordered JSON record and appends it to the journal under the
 * source "analytics".
 */
#include "engine/platform/desktop_analytics.h"

namespace engine {

void DesktopAnalytics::ReportEvent(std::string_view name) {
  nlohmann::ordered_json fields;
  fields["event"] = name;
  journal_.Append("analytics", fields);
}

void DesktopAnalytics::ReportEvent(std::string_view name, const AnalyticsParameters& parameters) {
  nlohmann::ordered_json fields;
  fields["event"] = name;
  // Starts as an object, so an empty parameter list is written as {} and not as null.
  nlohmann::ordered_json values = nlohmann::ordered_json::object();
  for (const auto& parameter : parameters) {
    const std::string& key = parameter.first;
    std::visit([&values, &key](const auto& v) { values[key] = v; }, parameter.second);
  }
  fields["parameters"] = std::move(values);
  journal_.Append("analytics", fields);
}

}  // namespace engine
