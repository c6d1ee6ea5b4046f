#pragma once
// The pace of the highlight that jumps over the locked skins before one is unlocked.
#include <cstdint>

#include "engine/assets/field_visitor.h"

struct SearchRandomButtonInfo {
  int32_t SearchesCount = 10;
  float TimeBetweenSwitch = 0.1f;   // seconds, game time
  float IncreaseTimeDelta = 0.02f;  // seconds added per jump

  void Reflect(engine::FieldVisitor& v) {
    v.Field("SearchesCount", SearchesCount);
    v.Field("TimeBetweenSwitch", TimeBetweenSwitch);
    v.Field("IncreaseTimeDelta", IncreaseTimeDelta);
  }
};
