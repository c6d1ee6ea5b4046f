/*
 * Gives each kill type a fixed number and a name. EnumNames picks the table by the argument's
 * type, and a new type needs an entry in both lists.
 */
#pragma once
// How a character died; picks the kill presentation.
#include <cstdint>
#include <span>

#include "engine/assets/field_type.h"

enum class CharacterKillType : int32_t { None = 0, Ragdoll = 1, Splat = 2, Cutting = 3, HealthEnd = 4 };

inline constexpr engine::EnumName kCharacterKillTypeNames[] = {
    {"None", 0}, {"Ragdoll", 1}, {"Splat", 2}, {"Cutting", 3}, {"HealthEnd", 4}};

constexpr std::span<const engine::EnumName> EnumNames(CharacterKillType) { return kCharacterKillTypeNames; }
