/*
 * Pairs enums with tables of their names and values, and gives each table an EnumNames overload
 * that returns it. The tables repeat the enumerator values by hand, so a new or renumbered
 * enumerator must be entered in both places.
 */
#pragma once
// The kinds of characters and the switches the level and play modes flip on them.
#include <cstdint>
#include <span>

#include "engine/assets/field_type.h"

enum class CharacterType : int32_t { None = 0, Player = 1, Enemy = 2, Hostage = 3 };

// How the player's katana treats a character it strikes.
enum class CharacterAttackType : int32_t { Default = 0, Slicing = 1, SlicingInAir = 2 };

// Flags; All has every bit set.
enum class CharacterActivityType : int32_t { None = 0, Move = 1, Attack = 2, FullInput = 4, All = -1 };

// Whether every bit of flag is set in type.
constexpr bool Contains(CharacterActivityType type, CharacterActivityType flag) {
  // Comparing with flag instead of with zero demands all of its bits. Move and Attack together are
  // 3, and 3 & 2 is 2, so Attack is contained; Move alone does not contain All, since 1 & -1 is 1
  // and not -1. A flag of None is contained in every type, because 0 equals 0.
  return (static_cast<int32_t>(type) & static_cast<int32_t>(flag)) == static_cast<int32_t>(flag);
}

// Plain numbers, not flags: 3 is WeaponModelLeft, not WeaponCircle joined with WeaponModelAttack,
// so Contains has no counterpart here.
enum class PlayerObjectActivityType : int32_t {
  None = 0,
  WeaponCircle = 1,
  WeaponModelAttack = 2,
  WeaponModelLeft = 3,
  IdleEffect = 4,
  WeaponModelRight = 5,
};

enum class PlayerAttackType : int32_t { None = 0, Circle = 1, Model = 2 };

inline constexpr engine::EnumName kCharacterTypeNames[] = {
    {"None", 0}, {"Player", 1}, {"Enemy", 2}, {"Hostage", 3}};
inline constexpr engine::EnumName kCharacterAttackTypeNames[] = {
    {"Default", 0}, {"Slicing", 1}, {"SlicingInAir", 2}};
inline constexpr engine::EnumName kCharacterActivityTypeNames[] = {
    {"None", 0}, {"Move", 1}, {"Attack", 2}, {"FullInput", 4}, {"All", -1}};
inline constexpr engine::EnumName kPlayerObjectActivityTypeNames[] = {
    {"None", 0},      {"WeaponCircle", 1}, {"WeaponModelAttack", 2},
    {"WeaponModelLeft", 3}, {"IdleEffect", 4},   {"WeaponModelRight", 5}};
inline constexpr engine::EnumName kPlayerAttackTypeNames[] = {{"None", 0}, {"Circle", 1}, {"Model", 2}};

// The overload is picked by the argument's type alone; its value is ignored, so any value of the
// enum will do.
constexpr std::span<const engine::EnumName> EnumNames(CharacterType) { return kCharacterTypeNames; }
constexpr std::span<const engine::EnumName> EnumNames(CharacterAttackType) { return kCharacterAttackTypeNames; }
constexpr std::span<const engine::EnumName> EnumNames(CharacterActivityType) { return kCharacterActivityTypeNames; }
constexpr std::span<const engine::EnumName> EnumNames(PlayerObjectActivityType) {
  return kPlayerObjectActivityTypeNames;
}
constexpr std::span<const engine::EnumName> EnumNames(PlayerAttackType) { return kPlayerAttackTypeNames; }
