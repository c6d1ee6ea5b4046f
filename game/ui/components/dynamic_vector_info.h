#pragma once
#include <glm/glm.hpp>

#include "engine/animation/animation_curve.h"
#include "engine/assets/field_visitor.h"

// One authored step of a press effect: where the vector goes, how long, and the easing.
struct DynamicVectorInfo {
  float Duration = 0.0f;  // seconds, real time
  glm::vec3 TargetVector{1.0f};
  engine::AnimationCurve Curve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);

  void Reflect(engine::FieldVisitor& v) {
    v.Field("Duration", Duration);
    v.Field("TargetVector", TargetVector);
    v.Field("Curve", Curve);
  }
};
