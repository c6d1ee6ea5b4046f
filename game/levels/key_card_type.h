/*
 * Defines the key card kinds; the name table repeats the enum's values, so both must change
 * together.
 */
#pragma once
#include <cstdint>
#include <span>

#include "engine/assets/field_type.h"

enum class KeyCardType : int32_t { None = 0, Red = 1, Green = 2, Blue = 3 };

inline constexpr engine::EnumName kKeyCardTypeNames[] = {{"None", 0}, {"Red", 1}, {"Green", 2}, {"Blue", 3}};

constexpr std::span<const engine::EnumName> EnumNames(KeyCardType) { return kKeyCardTypeNames; }
