/*
 * Keeps one table of state names for both printing and authored data, so a new state needs an
 * entry here.
 */
#include "core/game_state.h"

#include <array>

namespace {

constexpr std::array<engine::EnumName, 4> kNames{{
    {"None", 0},
    {"Menu", 1},
    {"Game", 2},
    {"Shop", 3},
}};

}  // namespace

const char* ToString(GameState state) {
  for (const engine::EnumName& name : kNames) {
    if (name.value == static_cast<int64_t>(state)) return name.name.data();
  }
  // A value outside the table, such as 7, also reads as "None".
  return "None";
}

std::span<const engine::EnumName> EnumNames(GameState) { return kNames; }
