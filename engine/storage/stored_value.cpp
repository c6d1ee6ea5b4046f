/*
 * Walks a JSON value depth first and returns the first reason it can't be stored, or an empty
 * string; object keys and standalone keys go through the same string check as text values.
 */
#include "engine/storage/stored_value.h"

namespace engine::stored_value {

std::string FindUnstorable(const nlohmann::json& value, int depth) {
  if (value.is_number_float() && !std::isfinite(value.get<double>())) return "NaN and infinity can't be stored";
  if (value.is_string()) {
    // The dumped text is thrown away: dump() is called because it throws on invalid UTF-8.
    try {
      (void)value.dump();
    } catch (const nlohmann::json::exception&) {
      return "text that is not valid UTF-8 can't be stored";
    }
  }
  if (!value.is_structured()) return {};
  // The outermost list or map has depth 0, so 64 nested levels pass and a 65th is refused even
  // when empty, which also bounds the recursion.
  if (depth >= kMaxStoredDepth) return "values nested deeper than " + std::to_string(kMaxStoredDepth) + " levels can't be stored";
  for (const auto& [key, element] : value.items()) {
    if (value.is_object()) {
      if (std::string why = FindUnstorable(nlohmann::json(key), depth); !why.empty()) return why;
    }
    if (std::string why = FindUnstorable(element, depth + 1); !why.empty()) return why;
  }
  return {};
}

std::string FindUnstorableKey(std::string_view key) {
  std::string why = FindUnstorable(nlohmann::json(std::string(key)));
  return why.empty() ? why : "the key: " + why;
}

}  // namespace engine::stored_value
