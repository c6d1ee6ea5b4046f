#pragma once
// Reading data files: size and nesting are limited before anything is built,
// so a hostile or broken file costs one error line, never a crash.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

inline constexpr size_t kMaxDataFileBytes = 16u << 20;
inline constexpr int kMaxJsonDepth = 256;

// The whole file as text; nullopt when it cannot be read. Files over `maxBytes`
// are refused with an error.
std::optional<std::string> ReadTextFile(const std::string& path, size_t maxBytes = kMaxDataFileBytes);

// Parses `text`; on failure logs one error naming `file` and returns nullopt.
std::optional<nlohmann::json> ParseJson(std::string_view text, std::string_view file);

// "a string", "an array", ...: what a JSON value is, for error lines.
std::string_view DescribeJson(const nlohmann::json& value);

}  // namespace engine
