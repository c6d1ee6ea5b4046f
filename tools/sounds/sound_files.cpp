/*
 * Renders recipes to WAV bytes and stores them beside small JSON assets. WriteSounds makes the
 * folder, then passes both files of each recipe through WriteIfChanged, which compares with the
 * disk before it writes. The first failure ends the run with the error in the report and the
 * counts so far.
 */
#include "tools/sounds/sound_files.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <unistd.h>

#include "tools/sounds/recipes.h"
#include "tools/sounds/wav_writer.h"

namespace sounds {

// Renders just the matching recipe, without touching the disk.
std::vector<uint8_t> RenderWav(std::string_view recipe) {
  for (const Recipe& r : Recipes()) {
    if (r.name == recipe) return EncodeWav(r.render().Samples(), kSampleRate);
  }
  return {};
}

std::string ClipAssetText() { return "{\"type\": \"AudioClip\"}\n"; }

bool WriteIfChanged(const std::string& path, std::span<const uint8_t> bytes, bool& changed, std::string& error) {
  changed = false;
  {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened, such as one not yet made, counts as changed.
    if (in) {
      const std::vector<uint8_t> old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      // The sizes are compared first because std::equal reads as many bytes from the new data as
      // the old file holds.
      if (old.size() == bytes.size() && std::equal(old.begin(), old.end(), bytes.begin())) return true;
    }
  }
  // Through a temporary, so an interrupted build never leaves half a file;
  // named per process, as several build folders may run the tool at once.
  const std::string temporary = path + ".tmp" + std::to_string(getpid());
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) {
      error = temporary + ": " + std::strerror(errno);
      return false;
    }
  }
  std::error_code failure;
  // The temporary sits in the same folder, so the rename stays on one file system and replaces the
  // old file in a single step.
  std::filesystem::rename(temporary, path, failure);
  if (failure) {
    error = path + ": " + failure.message();
    return false;
  }
  changed = true;
  return true;
}

WriteReport WriteSounds(const std::string& folder) {
  WriteReport report;
  std::error_code failure;
  std::filesystem::create_directories(folder, failure);
  if (failure) {
    report.error = folder + ": " + failure.message();
    return report;
  }
  const std::string asset = ClipAssetText();
  for (const Recipe& recipe : Recipes()) {
    const std::string base = folder + "/" + std::string(recipe.name);
    const std::vector<uint8_t> wav = EncodeWav(recipe.render().Samples(), kSampleRate);
    const std::span<const uint8_t> json(reinterpret_cast<const uint8_t*>(asset.data()), asset.size());
    for (const auto& [path, bytes] : {std::pair{base + ".wav", std::span<const uint8_t>(wav)}, std::pair{base + ".json", json}}) {
      bool changed = false;
      if (!WriteIfChanged(path, bytes, changed, report.error)) return report;
      ++(changed ? report.written : report.unchanged);
    }
  }
  return report;
}

}  // namespace sounds
