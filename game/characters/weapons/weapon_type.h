#pragma once
// A weapon's kind; also the animation parameter value of the enemy's weapon pose.
#include <cstdint>
#include <span>

#include "engine/assets/field_type.h"

enum class WeaponType : int32_t { None = 0, RPG = 1, ShotGun = 2, Uzi = 3, Pistol = 4, Katana = 5, Slicer = 6 };

inline constexpr engine::EnumName kWeaponTypeNames[] = {{"None", 0},   {"RPG", 1},    {"ShotGun", 2}, {"Uzi", 3},
                                                        {"Pistol", 4}, {"Katana", 5}, {"Slicer", 6}};

constexpr std::span<const engine::EnumName> EnumNames(WeaponType) { return kWeaponTypeNames; }
