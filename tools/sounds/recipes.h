#pragma once
// The game's sounds as recipes: each renders one named clip. The names are the
// clip names the game plays them by (Resources/Sounds/<name>).
#include <span>
#include <string_view>

#include "tools/sounds/synth.h"

namespace sounds {

struct Recipe {
  std::string_view name;
  Buffer (*render)();
};

std::span<const Recipe> Recipes();

}  // namespace sounds
