#pragma once
#include <nlohmann/json.hpp>

// The game's part of the host's state line: "gameState" (the state's name),
// "completedLevels", "levelIndex", the current level's "level" (template name),
// "kills", "checkpoint", "revived" and "player" {x, y, z, alive} (null without
// a player), and "coins" once the coin handler exists. Reads what exists and
// makes no manager that is not there yet.
void AddGameStateFields(nlohmann::json& state);
