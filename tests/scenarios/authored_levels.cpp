/*
 * Finds the locations settings among the JSON assets and turns them into a flat list of levels,
 * each with its template's text, name and progress indices. AuthoredLevels locates the settings,
 * then walks the tutorial locations and the regular ones with one running location index, so the
 * order of those two passes decides the indices.
 */
#include "authored_levels.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace testing_support {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string, not an error.
std::string ReadText(const fs::path& path) {
  std::ifstream file(path);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// Exceptions are off, so bad JSON comes back as a discarded value for which is_object() is false.
nlohmann::json ReadJson(const fs::path& path) { return nlohmann::json::parse(ReadText(path), nullptr, false); }

// The asset the levels manager is authored with, else the first LocationsSettings asset.
fs::path FindLocationsSettings(const fs::path& resources) {
  // Only a fallback: a file whose _currentLocationsSettings names an existing asset wins at once,
  // even after a match by type. The directory order is unspecified, so "first" means first
  // visited.
  fs::path firstOfType;
  for (const auto& entry : fs::recursive_directory_iterator(resources)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
    const std::string text = ReadText(entry.path());
    // The cheap text search spares parsing most files; the parse then confirms that the name is
    // the document's type and not a mention elsewhere.
    if (firstOfType.empty() && text.find("\"LocationsSettings\"") != std::string::npos) {
      const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
      if (document.is_object() && document.value("type", "") == "LocationsSettings") firstOfType = entry.path();
    }
    const size_t field = text.find("\"_currentLocationsSettings\"");
    if (field == std::string::npos) continue;
    const size_t asset = text.find("\"asset\"", field);
    if (asset == std::string::npos) continue;
    // Takes the quoted value after the colon: "asset": "Data/Foo" becomes Data/Foo.json under
    // resources.
    const size_t open = text.find('"', text.find(':', asset) + 1);
    // A missing opening quote is passed on as npos, since open + 1 would wrap to 0 and search from
    // the start.
    const size_t close = open == std::string::npos ? open : text.find('"', open + 1);
    if (open == std::string::npos || close == std::string::npos) continue;
    const fs::path authored = resources / (text.substr(open + 1, close - open - 1) + ".json");
    if (fs::exists(authored)) return authored;
  }
  return firstOfType;
}

void AddLocations(const nlohmann::json& locations, const fs::path& resources, int& locationIndex,
                  std::vector<AuthoredLevel>& levels) {
  if (!locations.is_array()) return;
  for (const nlohmann::json& location : locations) {
    const nlohmann::json list = location.value("LocationLevels", nlohmann::json::array());
    int levelIndex = 0;
    for (const nlohmann::json& level : list) {
      // Counted before the check for a template, so a skipped entry still uses up its number: the
      // levels around one keep indices 0 and 2.
      const int index = levelIndex++;
      const nlohmann::json link = level.value("LevelTemplate", nlohmann::json::object());
      if (!link.is_object() || !link.contains("template")) continue;
      AuthoredLevel authored;
      authored.locationIndex = locationIndex;
      authored.levelIndex = index;
      authored.templatePath = link["template"].get<std::string>();
      const fs::path file = resources / (authored.templatePath + ".json");
      authored.text = ReadText(file);
      const nlohmann::json document = nlohmann::json::parse(authored.text, nullptr, false);
      authored.name = document.is_object() ? document.value("name", file.stem().string()) : file.stem().string();
      levels.push_back(std::move(authored));
    }
    // The caller's counter goes on between calls and also counts locations without levels. After
    // two tutorial locations, the first regular one is 2.
    ++locationIndex;
  }
}

}  // namespace

std::string ScenarioAssetsDir() {
  const char* chosen = std::getenv("CUTLINE_SCENARIO_ASSETS");
  // A variable that is set but empty counts as unset.
  return chosen && *chosen ? std::string(chosen) : std::string(CUTLINE_TEST_ASSETS);
}

std::vector<AuthoredLevel> AuthoredLevels(const std::string& assetsDir, std::string& why) {
  const fs::path resources = fs::path(assetsDir) / "Resources";
  const fs::path settings = FindLocationsSettings(resources);
  if (settings.empty()) {
    why = "no LocationsSettings asset under " + resources.string();
    return {};
  }
  const nlohmann::json document = ReadJson(settings);
  // The lists may sit under "fields" or directly at the top of the document.
  const nlohmann::json fields = document.is_object() ? document.value("fields", document) : nlohmann::json();
  std::vector<AuthoredLevel> levels;
  int locationIndex = 0;
  AddLocations(fields.value("_tutorialLocationInfos", nlohmann::json()), resources, locationIndex, levels);
  AddLocations(fields.value("_locationInfos", nlohmann::json()), resources, locationIndex, levels);
  if (levels.empty()) why = settings.string() + " lists no level";
  return levels;
}

}  // namespace testing_support
