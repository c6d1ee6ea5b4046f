#pragma once
// The game's locations in play order: each one's look and its levels, those
// the recipes build and those authored by hand.
#include <string>
#include <vector>

#include "level_builder.h"
#include "level_look.h"

namespace levels {

using Recipe = void (*)(LevelBuilder&);

struct LevelEntry {
  std::string name;       // the template's file and root name
  Recipe recipe = nullptr;  // null: authored by hand, listed only
};

struct Location {
  LevelLook look;
  std::vector<LevelEntry> levels;
};

const std::vector<Location>& TutorialLocations();
const std::vector<Location>& RegularLocations();

// The LocationsSettings asset listing them all.
Json LocationsSettingsDocument();
// A lit material of one colour.
Json MaterialDocument(glm::vec4 colour);

}  // namespace levels
