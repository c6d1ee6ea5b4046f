#pragma once
// One named camera setting: where the camera sits relative to its target, where
// it looks without a look target, how fast it follows, and how a switch to it
// blends.
#include <string>

#include <glm/vec3.hpp>

#include "camera/camera_custom_switch_settings.h"
#include "core/utils/vector_axis.h"
#include "engine/animation/animation_curve.h"
#include "engine/assets/field_visitor.h"

struct CameraInfo {
  std::string Type;
  glm::vec3 PositionOffset{0.0f};  // metres, camera position minus target position
  glm::vec3 Angle{0.0f};           // Euler degrees, the rotation when there is no look target
  float FollowSpeed = 0.0f;        // per second: fraction of the gap closed is frame time × speed
  float LookSpeed = 0.0f;          // per second, likewise for the rotation
  float switchDuration = 0.0f;     // seconds, scaled time
  VectorAxis SwitchAxis = VectorAxis::All;  // axes of PositionOffset a switch blends to; the rest go to 0
  CameraCustomSwitchSettings SwitchSettings;
  engine::AnimationCurve SwitchPositionCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
  engine::AnimationCurve SwitchRotationCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
  bool useGlobal = true;  // false: position and rotation are the camera's local ones
  bool IsUnscaleFollowTime = true;
  bool IsUnscaleLookTime = true;

  void Reflect(engine::FieldVisitor& v);
};
