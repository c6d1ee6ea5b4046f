/*
 * Converts SkinProgressInfo to and from JSON through the two functions nlohmann::json looks for.
 */
#pragma once
// How saved skin progress is written: {"Type": 5, "Value": 2}.
#include <nlohmann/json.hpp>

#include "meta/rewards/skin_value.h"

inline void to_json(nlohmann::json& j, const SkinProgressInfo& info) {
  j = {{"Type", static_cast<int32_t>(info.Type)}, {"Value", info.Value}};
}
inline void from_json(const nlohmann::json& j, SkinProgressInfo& info) {
  // The type is saved as its number, so renumbering SkinGetType would change what existing saves
  // mean.
  info.Type = static_cast<SkinGetType>(j.at("Type").get<int32_t>());
  info.Value = j.at("Value").get<int32_t>();
}
