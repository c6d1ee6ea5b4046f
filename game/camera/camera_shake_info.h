#pragma once
#include "engine/assets/field_visitor.h"

// A shake lasts Duration / DecreaseFactor seconds of scaled time.
struct CameraShakeInfo {
  float Duration = 0.2f;        // counted down by DecreaseFactor per scaled second
  float Amount = 0.1f;          // metres, radius of the random displacement
  float DecreaseFactor = 0.5f;

  void Reflect(engine::FieldVisitor& v) {
    v.Field("Duration", Duration);
    v.Field("Amount", Amount);
    v.Field("DecreaseFactor", DecreaseFactor);
  }
};
