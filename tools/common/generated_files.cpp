/*
 * Turns JSON into stable text and writes files only when their bytes would change, so repeated
 * runs of a generator leave unchanged files alone.
 */
#include "generated_files.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>

namespace generated_files {
namespace {

// Walks arrays and objects recursively and changes only floating-point values; integers stay
// exact. For example, 0.123456 becomes 1234.56, rounds to 1235 and ends as 0.1235.
void Round(nlohmann::ordered_json& json) {
  if (json.is_number_float()) {
    json = std::round(json.get<double>() * 1e4) / 1e4;
  } else if (json.is_structured()) {
    for (nlohmann::ordered_json& child : json) Round(child);
  }
}

}  // namespace

std::string JsonText(nlohmann::ordered_json json) {
  Round(json);
  return json.dump(1) + "\n";
}

int WriteIfChanged(const std::string& file, std::string_view content, std::string_view tool) {
  const std::filesystem::path path(file);
  {
    std::ifstream in(path, std::ios::binary);
    // Compares raw bytes, so a difference in line endings counts as a change. A file that cannot
    // be opened falls through to the write.
    if (in && std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()) == content) return 0;
  }
  std::error_code error;
  // The error is not examined here: if the folder is missing, the stream below fails to open and
  // the check after the write reports it.
  std::filesystem::create_directories(path.parent_path(), error);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(content.data(), static_cast<std::streamsize>(content.size()));
  if (!out) {
    std::cerr << tool << ": cannot write " << path.string() << "\n";
    return -1;
  }
  return 1;
}

}  // namespace generated_files
