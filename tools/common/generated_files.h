#pragma once
// Writing what a generator makes into the assets folder without touching the
// files that already hold it, so a build leaves the tree clean.
#include <map>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace generated_files {

// The file's text: numbers rounded to four decimals (finer than anything
// generated here, and readable), one-space indents, a closing newline.
std::string JsonText(nlohmann::ordered_json json);

// Writes `content` as `file`, making its folder, unless the file holds exactly
// that already. 1 when written, 0 when unchanged, -1 (with a message on
// stderr naming `tool`) when it cannot be written.
int WriteIfChanged(const std::string& file, std::string_view content, std::string_view tool);

// Writes each file as <assets>/Resources/<path><extension> when its content
// differs; returns how many were written, or -1 on the first failure.
template <class Content>
int WriteChangedResources(const std::string& assetsFolder, const std::map<std::string, Content>& files,
                          std::string_view extension, std::string_view tool) {
  int written = 0;
  for (const auto& [path, content] : files) {
    const int result = WriteIfChanged(assetsFolder + "/Resources/" + path + std::string(extension),
                                      {reinterpret_cast<const char*>(content.data()), content.size()}, tool);
    if (result < 0) return -1;
    written += result;
  }
  return written;
}

}  // namespace generated_files
