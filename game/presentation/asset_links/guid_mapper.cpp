#include "presentation/asset_links/guid_mapper.h"

#include <optional>

#include "core/singleton_lifetime.h"
#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "presentation/asset_links/guids_file.h"

namespace {

// Keeps a log line readable when the file holds garbage.
std::string Excerpt(std::string_view line) {
  constexpr size_t limit = 96;
  return line.size() <= limit ? std::string(line) : std::string(line.substr(0, limit)) + "...";
}

}  // namespace

const std::unordered_map<std::string, std::string>& GuidMapper::GuidMap() {
  Parse();
  return _guidMap;
}

std::string GuidMapper::GuidToAssetPath(std::string_view guid) {
  const auto& map = GuidMap();
  auto it = map.find(std::string(guid));
  return it == map.end() ? std::string() : it->second;
}

void GuidMapper::Parse() {
  if (_isParsed) return;
  _isParsed = true;
  // A new engine (a new run, a new test world) may point at another assets folder.
  ResetWhenEngineStops([] {
    _isParsed = false;
    _guidMap.clear();
  });

  // On desktop the streaming folder is a plain folder beside the binary, read
  // directly; there is no packaged URL to fetch it from.
  engine::Resources* resources = engine::Resources::TryCurrent();
  const std::string path =
      (resources ? resources->StreamingAssetsPath() : std::string("StreamingAssets")) + "/" + std::string(GuidsFile::FileName);
  const std::optional<std::string> text =
      resources ? resources->ReadStreamingText(GuidsFile::FileName) : std::optional<std::string>();
  if (!text) {
    engine::LogError("GuidMapper.Error can't find file : " + path);
    return;
  }
  _guidMap = ReadGuidMap(*text, path);
}

std::unordered_map<std::string, std::string> GuidMapper::ReadGuidMap(std::string_view text, std::string_view source) {
  std::unordered_map<std::string, std::string> map;
  GuidsFile::Parse(
      text,
      [&](int lineNumber, std::string_view guid, std::string_view path) {
        if (!map.try_emplace(std::string(guid), path).second) {
          engine::LogError("GuidMapper.Error " + std::string(source) + " line " + std::to_string(lineNumber) +
                           " skipped, GUID " + std::string(guid) + " is already listed");
        }
      },
      [&](int number, std::string_view line, std::string_view why) {
        engine::LogError("GuidMapper.Error " + std::string(source) + " line " + std::to_string(number) + " skipped, " +
                         std::string(why) + ": " + Excerpt(line));
      });
  return map;
}
