#pragma once
#include "engine/assets/field_visitor.h"

// A target time scale and how long the change to it takes; authored as a record.
struct TimeChangeInfo {
  float TimeScale = 1.0f;       // 1 is normal speed
  float SwitchDuration = 0.0f;  // seconds, real time; 0 means at once

  void Reflect(engine::FieldVisitor& v) {
    v.Field("TimeScale", TimeScale);
    v.Field("SwitchDuration", SwitchDuration);
  }

  static const TimeChangeInfo Default;
  static const TimeChangeInfo DefaultForce;
  static const TimeChangeInfo DefaultSlowMo;
  static const TimeChangeInfo DefaultSlowMoForce;
};

inline constexpr TimeChangeInfo TimeChangeInfo::Default{1.0f, 0.5f};
inline constexpr TimeChangeInfo TimeChangeInfo::DefaultForce{1.0f, 0.0f};
inline constexpr TimeChangeInfo TimeChangeInfo::DefaultSlowMo{0.05f, 0.5f};
inline constexpr TimeChangeInfo TimeChangeInfo::DefaultSlowMoForce{0.05f, 0.0f};
