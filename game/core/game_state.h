#pragma once
#include <cstdint>

enum class GameState : int32_t { None = 0, Menu = 1, Game = 2, Shop = 3 };

const char* ToString(GameState state);
