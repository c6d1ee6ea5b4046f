#pragma once
#include <nlohmann/json.hpp>

// The game's part of the host's state line: "gameState" (the state's name) and
// "completedLevels". Reads what exists and makes no manager that is not there yet.
void AddGameStateFields(nlohmann::json& state);
