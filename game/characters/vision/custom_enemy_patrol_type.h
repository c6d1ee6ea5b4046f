#pragma once
#include <cstdint>
#include <span>

#include "engine/assets/field_type.h"

// How an enemy walks its patrol points while it does not see the player.
enum class CustomEnemyPatrolType : int32_t {
  None = 0,        // stands still
  Loop = 1,        // 1, 2, ..., n, 1, ...
  FacingOnly = 2,  // turns to face each point in turn, never walks
  Rewind = 3,      // 1, 2, ..., n, n-1, ..., 2, 1, ...
};

inline constexpr engine::EnumName kCustomEnemyPatrolTypeNames[] = {
    {"None", 0}, {"Loop", 1}, {"FacingOnly", 2}, {"Rewind", 3}};
constexpr std::span<const engine::EnumName> EnumNames(CustomEnemyPatrolType) { return kCustomEnemyPatrolTypeNames; }
