/*
 * Reads a data file into memory and parses it into JSON, turning failures into an empty optional
 * instead of an exception from the parser.
 */
#include "engine/assets/json_document.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/core/log.h"

namespace engine {
namespace {
// Thrown from the parse callback to stop the parser midway; ParseJson catches it, so it stays
// inside that function.
struct TooDeep {};
}  // namespace

std::optional<std::string> ReadTextFile(const std::string& path, size_t maxBytes) {
  std::error_code error;
  // A missing file or a directory yields nullopt without a log line, so reporting it is up to the
  // caller.
  if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
  const auto size = std::filesystem::file_size(path, error);
  if (error) return std::nullopt;
  // Checked before any content is read; a file of exactly maxBytes still passes.
  if (size > maxBytes) {
    LogError(path + ": file of " + std::to_string(size) + " bytes is over the limit of " + std::to_string(maxBytes));
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return std::move(text).str();
}

std::optional<nlohmann::json> ParseJson(std::string_view text, std::string_view file) {
  auto limitDepth = [](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
    // Depth 256 passes and 257 throws. Returning true keeps the parsed value in the result.
    if (depth > kMaxJsonDepth) throw TooDeep{};
    return true;
  };
  try {
    return nlohmann::json::parse(text.begin(), text.end(), limitDepth);
  } catch (const TooDeep&) {
    LogError(std::string(file) + ": not valid data: nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
  } catch (const nlohmann::json::exception& e) {
    LogError(std::string(file) + ": not valid JSON: " + e.what());
  }
  return std::nullopt;
}

std::string_view DescribeJson(const nlohmann::json& value) {
  switch (value.type()) {
    case nlohmann::json::value_t::null: return "null";
    case nlohmann::json::value_t::object: return "an object";
    case nlohmann::json::value_t::array: return "an array";
    case nlohmann::json::value_t::string: return "a string";
    case nlohmann::json::value_t::boolean: return "a boolean";
    // The parser stores non-negative integers as unsigned and negative ones as signed; error lines
    // call both an integer.
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned: return "an integer";
    case nlohmann::json::value_t::number_float: return "a number";
    default: return "something else";
  }
}

}  // namespace engine
