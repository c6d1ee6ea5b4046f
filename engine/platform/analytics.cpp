/*
 * Turns an analytics value into text by trying string, then int, which leaves bool as the
 * remaining case.
 */
#include "engine/platform/analytics.h"

namespace engine {

std::string AnalyticsValueText(const AnalyticsValue& value) {
  if (const auto* text = std::get_if<std::string>(&value)) return *text;
  if (const auto* number = std::get_if<int>(&value)) return std::to_string(*number);
  return std::get<bool>(value) ? "true" : "false";
}

}  // namespace engine
