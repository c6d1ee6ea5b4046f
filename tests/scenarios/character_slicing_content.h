#pragma once
// What the character-slicing scenarios play: a copy of the game's content whose
// tutorial location lists only the levels under test, so a fresh save starts on
// them, and the way to run the player into a struck enemy's slicing window.
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include "game_driver.h"
#include "support/test_world.h"

namespace testing_support {

class SlicingContent {
 public:
  // Levels by template path, such as "Levels/Tutorial_05".
  explicit SlicingContent(const std::vector<std::string>& levelTemplates);

  const std::string& AssetsDir() const { return _assets; }
  std::string DataDir() const { return _folder.Path() + "/data"; }
  // A level template of the game's content, as authored.
  nlohmann::json ReadLevel(const std::string& templatePath) const;
  // A new level template in the copy.
  void WriteLevel(const std::string& templatePath, const nlohmann::json& document) const;

 private:
  TempFolder _folder;
  std::string _assets;
};

// Where the first enemy of `attackType` stands in a level template (its
// parents' positions added; the levels neither turn nor scale them).
bool FindSlicingEnemy(const nlohmann::json& level, int attackType, glm::vec3& position);

bool ShowsSlicing(const nlohmann::json& state);

// Runs the player at `target` with short drags until a slicing screen shows;
// that state line, or null when the match ended or the player never got there.
nlohmann::json RunIntoSlicing(GameDriver& game, glm::vec3 target);

}  // namespace testing_support
