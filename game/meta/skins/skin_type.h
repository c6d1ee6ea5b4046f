/*
 * Defines the body slots a skin can dress and the name of the skin category. The slot numbers are
 * paired by hand with text names, which EnumNames hands to the engine as a span.
 */
#pragma once
// The body slot a skin element dresses, and the skin categories.
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "engine/assets/field_type.h"

// The numbers are repeated in SkinTypeNames, so a change to a slot has to be made in both places.
enum class SkinType : int32_t {
  None = 0,
  FullBody = 1,
  Hat = 2,
  Eyes = 3,
  Mouth = 4,
  Torso = 5,
  Legs = 6,
  Foot = 7,
  Gloves = 8,
  Cape = 9,
  Face = 10,
  Kit = 11,
};
// The size is written out: a new slot needs its own entry here and a size of 13, since a size
// raised without an entry leaves a blank one at the end.
inline constexpr std::array<engine::EnumName, 12> SkinTypeNames{{{"None", 0},
                                                                 {"FullBody", 1},
                                                                 {"Hat", 2},
                                                                 {"Eyes", 3},
                                                                 {"Mouth", 4},
                                                                 {"Torso", 5},
                                                                 {"Legs", 6},
                                                                 {"Foot", 7},
                                                                 {"Gloves", 8},
                                                                 {"Cape", 9},
                                                                 {"Face", 10},
                                                                 {"Kit", 11}}};
// The argument's value is not used; its type alone picks this overload.
constexpr std::span<const engine::EnumName> EnumNames(SkinType) { return SkinTypeNames; }

namespace SkinTypes {
// A category, not a slot: LocalSkinsManager compares it with the type string it is given.
inline constexpr std::string_view Default = "Default";
}  // namespace SkinTypes
