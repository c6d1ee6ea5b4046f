#pragma once
// The figures' animation state machines, naming the clips under `clipFolder`.
#include <string>

#include <nlohmann/json.hpp>

namespace figures {

nlohmann::ordered_json PlayerController(const std::string& clipFolder);
nlohmann::ordered_json EnemyController(const std::string& clipFolder);
nlohmann::ordered_json GunEnemyController(const std::string& clipFolder);
nlohmann::ordered_json HostageController(const std::string& clipFolder);
nlohmann::ordered_json ThrowerController(const std::string& clipFolder);

// How fast the run cycle plays per unit of "Speed": one cycle a stride's length.
inline constexpr float kRunCyclePerSpeed = 0.27f;

}  // namespace figures
