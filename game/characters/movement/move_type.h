#pragma once
#include <cstdint>
#include <span>

#include "engine/assets/field_type.h"

// How a movement trigger carries the player along a spline.
enum class MoveType : int32_t { Default = 0 };

inline constexpr engine::EnumName kMoveTypeNames[] = {{"Default", 0}};
constexpr std::span<const engine::EnumName> EnumNames(MoveType) { return kMoveTypeNames; }
