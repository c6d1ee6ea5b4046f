/*
 * Pairs each letter case with its name and number; the two lists must stay in step.
 */
#pragma once
#include <span>

#include "engine/assets/field_type.h"

enum class CaseType { Original = 0, Upper = 1, Lower = 2 };

inline constexpr engine::EnumName kCaseTypeNames[] = {{"Original", 0}, {"Upper", 1}, {"Lower", 2}};
constexpr std::span<const engine::EnumName> EnumNames(CaseType) { return kCaseTypeNames; }
