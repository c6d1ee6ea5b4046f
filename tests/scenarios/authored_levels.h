#pragma once
// The levels the content authors listed in the game's locations settings, in the
// order a fresh save plays them: the tutorial locations once, then the regular
// ones. Read straight from the asset files, so a new level is covered at once.
#include <string>
#include <vector>

namespace testing_support {

struct AuthoredLevel {
  std::string templatePath;  // e.g. "Levels/Level01", under Resources
  std::string name;          // the template root's name, as the state line's `level`
  std::string text;          // the template file, to look for what it holds
  int locationIndex = 0;     // the saved progress that plays it: tutorials first
  int levelIndex = 0;        // within its location
};

// The content the scenarios play: $CUTLINE_SCENARIO_ASSETS when set, else the source tree's.
std::string ScenarioAssetsDir();

// Empty, with `why` set, when no settings asset or no level is found.
std::vector<AuthoredLevel> AuthoredLevels(const std::string& assetsDir, std::string& why);

}  // namespace testing_support
