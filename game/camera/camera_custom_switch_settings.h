#pragma once
#include <string>
#include <vector>

#include "engine/assets/field_visitor.h"

// Blend timing used instead of the entry's own when coming from one of these camera types.
struct CameraCustomSwitchSettings {
  std::vector<std::string> PrevCameraTypes;
  float SwitchDuration = 0.0f;     // seconds, scaled time
  float SwitchFollowSpeed = 0.0f;  // per second
  float SwitchLookSpeed = 0.0f;    // per second

  void Reflect(engine::FieldVisitor& v) {
    v.Field("PrevCameraTypes", PrevCameraTypes);
    v.Field("SwitchDuration", SwitchDuration);
    v.Field("SwitchFollowSpeed", SwitchFollowSpeed);
    v.Field("SwitchLookSpeed", SwitchLookSpeed);
  }
};
