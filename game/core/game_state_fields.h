#pragma once
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {
struct TypeInfo;
}

// The game's part of the host's state line: "gameState" (the state's name),
// "screens" (shown screens, the current one last, then shown popups, by class),
// "completedLevels", "levelIndex", the current level's "level" (template name),
// "kills", "checkpoint", "revived" and "player" {x, y, z, alive} (null without
// a player), and "coins" once the coin handler exists. Reads what exists and
// makes no manager that is not there yet.
void AddGameStateFields(nlohmann::json& state);

// The button components that only dress a button (press effects, sounds,
// pulses), so the state line names a button's kind by what it does.
std::vector<const engine::TypeInfo*> ButtonDecorationKinds();
