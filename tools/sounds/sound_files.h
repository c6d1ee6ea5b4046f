#pragma once
// Writes every recipe as <folder>/<name>.wav plus the clip asset <name>.json
// the engine loads it through. A file is rewritten only when its bytes change,
// so a build leaves the committed sounds untouched.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace sounds {

struct WriteReport {
  int written = 0;
  int unchanged = 0;
  std::string error;  // empty on success
};

std::vector<uint8_t> RenderWav(std::string_view recipe);  // empty for an unknown name
std::string ClipAssetText();
// False with `error` set when the file could not be written.
bool WriteIfChanged(const std::string& path, std::span<const uint8_t> bytes, bool& changed, std::string& error);
WriteReport WriteSounds(const std::string& folder);

}  // namespace sounds
