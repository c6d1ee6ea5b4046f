/*
 * Prepares a private copy of the game's assets whose first tutorial location plays chosen levels,
 * and steers a running game into a slicing enemy. The constructor copies and rewrites the
 * settings, ReadLevel and WriteLevel then work on level templates inside that copy, and
 * FindSlicingEnemy supplies the position that RunIntoSlicing can drive towards.
 */
#include "character_slicing_content.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <gtest/gtest.h>

#include "authored_levels.h"

namespace testing_support {
namespace {

namespace fs = std::filesystem;

constexpr const char* kLocationsSettings = "Resources/Data/Levels/LocationsSettings.json";

nlohmann::json ReadJson(const fs::path& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return nlohmann::json::parse(text.str(), nullptr, false);
}

void WriteJson(const fs::path& path, const nlohmann::json& document) {
  // The folder must exist first, since an ofstream does not create it. The temporary stream closes
  // at the end of its statement, so the file is complete on return.
  fs::create_directories(path.parent_path());
  std::ofstream(path) << document.dump(1);
}

glm::vec3 PositionOf(const nlohmann::json& object) {
  const nlohmann::json position = object.value("transform", nlohmann::json::object()).value("position", nlohmann::json());
  // An object without a full three-part position counts as standing at its parent's origin.
  if (!position.is_array() || position.size() != 3) return glm::vec3(0.0f);
  return {position[0].get<float>(), position[1].get<float>(), position[2].get<float>()};
}

bool IsEnemyOf(const nlohmann::json& object, int attackType) {
  for (const nlohmann::json& part : object.value("overrides", nlohmann::json::array())) {
    if (part.value("component", "") != "EnemyCharacter") continue;
    // An override that sets no attack type reads as -1 and so does not match a type of 0 or above.
    if (part.value("fields", nlohmann::json::object()).value("_characterAttackType", -1) == attackType) return true;
  }
  return false;
}

// Searches depth first, parent before children, and stops at the first match; position is left
// untouched when there is none. Only offsets are added up, without rotation or scale: a child at
// (0, 0, 3) under a parent at (1, 0, 2) is reported at (1, 0, 5).
bool FindIn(const nlohmann::json& object, int attackType, glm::vec3 parent, glm::vec3& position) {
  const glm::vec3 at = parent + PositionOf(object);
  if (IsEnemyOf(object, attackType)) {
    position = at;
    return true;
  }
  for (const nlohmann::json& child : object.value("children", nlohmann::json::array())) {
    if (FindIn(child, attackType, at, position)) return true;
  }
  return false;
}

glm::vec3 PlayerPosition(const nlohmann::json& state) {
  const nlohmann::json player = state.value("player", nlohmann::json::object());
  if (!player.is_object()) return glm::vec3(0.0f);
  return {player.value("x", 0.0f), player.value("y", 0.0f), player.value("z", 0.0f)};
}

}  // namespace

// The _assets path is made from _folder, so _folder has to be constructed first.
SlicingContent::SlicingContent(const std::vector<std::string>& levelTemplates) : _assets(_folder.Path() + "/assets") {
  fs::copy(ScenarioAssetsDir(), _assets, fs::copy_options::recursive);
  const fs::path settingsPath = fs::path(_assets) / kLocationsSettings;
  nlohmann::json settings = ReadJson(settingsPath);
  nlohmann::json& tutorials = settings["fields"]["_tutorialLocationInfos"];
  if (!tutorials.is_array() || tutorials.empty()) {
    // ADD_FAILURE records the failure without stopping the test, so the constructor returns here
    // with the copied settings unchanged.
    ADD_FAILURE() << settingsPath << " has no tutorial location to play the levels in";
    return;
  }
  nlohmann::json levels = nlohmann::json::array();
  for (const std::string& level : levelTemplates) levels.push_back({{"LevelTemplate", {{"template", level}}}});
  tutorials[0]["LocationLevels"] = levels;
  // Drops the other tutorial locations, so the given levels are the only tutorial levels left, in
  // the order passed in.
  tutorials.erase(tutorials.begin() + 1, tutorials.end());
  WriteJson(settingsPath, settings);
}

nlohmann::json SlicingContent::ReadLevel(const std::string& templatePath) const {
  return ReadJson(fs::path(_assets) / "Resources" / (templatePath + ".json"));
}

// Writes into the copy, leaving the source assets as they were.
void SlicingContent::WriteLevel(const std::string& templatePath, const nlohmann::json& document) const {
  WriteJson(fs::path(_assets) / "Resources" / (templatePath + ".json"), document);
}

bool FindSlicingEnemy(const nlohmann::json& level, int attackType, glm::vec3& position) {
  return FindIn(level, attackType, glm::vec3(0.0f), position);
}

bool ShowsSlicing(const nlohmann::json& state) {
  return GameDriver::Shows(state, "CharacterSlicingTutorialScreen") || GameDriver::Shows(state, "CharacterSlicingScreen");
}

// Aims afresh from the latest state before each of up to 80 drags. Returns the state that shows a
// slicing screen, or a null value when the game leaves "Game", the target is reached without one,
// or the tries run out.
nlohmann::json RunIntoSlicing(GameDriver& game, glm::vec3 target) {
  for (int i = 0; i < 80; ++i) {
    const nlohmann::json state = game.State();
    if (state.is_null() || state.value("gameState", "") != "Game") return nullptr;
    // Checked before the distance, so a screen that opens right at the target still counts as
    // success.
    if (ShowsSlicing(state)) return state;
    const glm::vec3 towards = target - PlayerPosition(state);
    // Height is ignored, so a target above or below the player still counts as reached.
    if (glm::length(glm::vec2(towards.x, towards.z)) < 0.3f) return nullptr;
    game.Send(GameDriver::DragTowards(towards, 0.15));
  }
  return nullptr;
}

}  // namespace testing_support
