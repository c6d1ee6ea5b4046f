#pragma once
#include <cstdint>
#include <span>

#include "engine/assets/field_type.h"

// Picks the level's icon in the location progress bar.
enum class LevelType : int32_t { Default = 0 };

inline constexpr engine::EnumName kLevelTypeNames[] = {{"Default", 0}};

constexpr std::span<const engine::EnumName> EnumNames(LevelType) { return kLevelTypeNames; }
