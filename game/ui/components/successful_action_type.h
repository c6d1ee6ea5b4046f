#pragma once
#include <cstdint>
#include <span>

#include "engine/assets/field_type.h"
#include "engine/assets/field_visitor.h"

// How well a timed tap landed on the timing bar.
enum class SuccessfulActionType : int32_t { None = 0, Perfect = 1, Medium = 2, Bad = 3 };

inline constexpr engine::EnumName kSuccessfulActionTypeNames[] = {
    {"None", 0}, {"Perfect", 1}, {"Medium", 2}, {"Bad", 3}};
constexpr std::span<const engine::EnumName> EnumNames(SuccessfulActionType) { return kSuccessfulActionTypeNames; }

// The result given for arrow positions up to MaxRatio (0 = left end, 1 = right end).
struct SuccessfulActionInfo {
  SuccessfulActionType ActionType = SuccessfulActionType::None;
  float MaxRatio = 0.0f;

  void Reflect(engine::FieldVisitor& v) {
    v.Field("ActionType", ActionType);
    v.Field("MaxRatio", MaxRatio);
  }
};
