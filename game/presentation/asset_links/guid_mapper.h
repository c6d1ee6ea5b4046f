#pragma once
// GUID -> project path, read once per engine run from StreamingAssets/"guids"
// (format: guids_file.h). The file is outside input: malformed lines are
// skipped with one error each. A missing file leaves the map empty, so every
// GUID maps to "" and links built on it are empty.
#include <string>
#include <string_view>
#include <unordered_map>

class GuidMapper {
 public:
  static constexpr int GuidLength = 32;

  // Parses on first use.
  static const std::unordered_map<std::string, std::string>& GuidMap();
  // "" for a GUID the map does not hold.
  static std::string GuidToAssetPath(std::string_view guid);
  // Reads the file unless this engine run already did; the host calls it at start-up.
  static void Parse();

  // The map a guids text gives. Bad lines and repeated GUIDs (the first entry
  // wins) are logged, each naming `source` and the line.
  static std::unordered_map<std::string, std::string> ReadGuidMap(std::string_view text, std::string_view source);

 private:
  static inline bool _isParsed = false;
  static inline std::unordered_map<std::string, std::string> _guidMap;
};
