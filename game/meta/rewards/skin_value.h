/*
 * Holds the plain data that passes between skin rewards and stores, with the reflection that lets
 * it be authored in assets. SkinProgressInfo serves on both sides of a comparison: as the target
 * of a way to get a skin and as the progress made so far.
 */
#pragma once
// The value a skin reward hands to its store: a skin itself (progress 0) or an
// amount of progress towards it.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <utility>

#include "engine/assets/field_visitor.h"

// The numbers are repeated in SkinGetTypeNames, so a new or changed entry must be made in both,
// along with the array's size.
enum class SkinGetType : int32_t {
  MainCurrency = 0,
  PremiumCurrency = 1,
  ChestRoom = 2,
  Days = 3,
  Level = 4,
  Ads = 5,
  PercentProgress = 6,
  None = 7,
};
inline constexpr std::array<engine::EnumName, 8> SkinGetTypeNames{{{"MainCurrency", 0},
                                                                  {"PremiumCurrency", 1},
                                                                  {"ChestRoom", 2},
                                                                  {"Days", 3},
                                                                  {"Level", 4},
                                                                  {"Ads", 5},
                                                                  {"PercentProgress", 6},
                                                                  {"None", 7}}};
// The argument's value is unused; its type alone selects this overload.
constexpr std::span<const engine::EnumName> EnumNames(SkinGetType) { return SkinGetTypeNames; }

struct SkinProgressInfo {
  SkinGetType Type = SkinGetType::MainCurrency;
  int32_t Value = 0;

  void Reflect(engine::FieldVisitor& v) {
    v.Field("Type", Type);
    v.Field("Value", Value);
  }
  bool operator==(const SkinProgressInfo&) const = default;
};

struct SkinValue {
  SkinValue() = default;
  // Leaves the progress at 0, so the value stands for the skin itself until Progress is set.
  explicit SkinValue(std::string skinId) : SkinId(std::move(skinId)) {}
  // Leaves SkinId empty, so the value names no skin.
  explicit SkinValue(int32_t value) : Progress{SkinGetType::MainCurrency, value} {}

  std::string SkinId;
  SkinProgressInfo Progress;

  void Reflect(engine::FieldVisitor& v) {
    v.Field("SkinId", SkinId);
    v.Field("Progress", Progress);
  }
  // Progress counts too: the same SkinId with Ads 1 and with Ads 2 are different values. Compare
  // SkinId to ask whether two values concern the same skin.
  bool operator==(const SkinValue&) const = default;
};
