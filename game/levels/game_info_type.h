#pragma once
#include <cstdint>
#include <span>

#include "engine/assets/field_type.h"

// An information message the game screen shows on the levels manager's word.
enum class GameInfoType : int32_t { None = 0, FailureOpenCardDoor = 1 };

inline constexpr engine::EnumName kGameInfoTypeNames[] = {{"None", 0}, {"FailureOpenCardDoor", 1}};

constexpr std::span<const engine::EnumName> EnumNames(GameInfoType) { return kGameInfoTypeNames; }
