#pragma once
#include <string_view>

// The layers the game's content and physics masks name. They are registered in
// the engine's layer table before main, at the indices in LayerNames.cpp.
struct LayerNames {
  static constexpr std::string_view Default = "Default";
  static constexpr std::string_view EnemyRagdoll = "EnemyRagdoll";
  static constexpr std::string_view PlayerRagdoll = "PlayerRagdoll";
  static constexpr std::string_view PlayerCharacter = "PlayerCharacter";
  static constexpr std::string_view EnemyCharacter = "EnemyCharacter";
};
