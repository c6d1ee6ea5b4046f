/*
 * Formats events as colour-tagged log text, with the event name first and then one line per
 * parameter.
 */
#include "services/analytics/editor_analytics.h"

#include <string>

#include "engine/core/log.h"

ENGINE_DEFINE_TYPE(EditorAnalyticsSettings, AnalyticsSettingsBase)

void EditorAnalyticsImplementation::SendEvent(std::string_view eventName) {
  engine::LogInfo("Send event <color=green>" + std::string(eventName) + "</color>");
}

void EditorAnalyticsImplementation::SendEvent(std::string_view eventName,
                                              const engine::AnalyticsParameters& dictionary) {
  std::string lines;
  for (const auto& [key, value] : dictionary) {
    // Each parameter ends its own line, so an int time of 42 reads "time : 42"; an empty
    // dictionary leaves just the name and a line break.
    lines += "<color=blue>" + key + " : " + engine::AnalyticsValueText(value) + "</color>\n";
  }
  engine::LogInfo("Send event <color=green>" + std::string(eventName) + "</color>\n" + lines);
}
