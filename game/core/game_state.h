#pragma once
#include <cstdint>
#include <span>

#include "engine/assets/field_type.h"

enum class GameState : int32_t { None = 0, Menu = 1, Game = 2, Shop = 3 };

const char* ToString(GameState state);

// Lets authored data name states ("Menu") as well as number them.
std::span<const engine::EnumName> EnumNames(GameState);
