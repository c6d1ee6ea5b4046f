#pragma once
#include "engine/animation/animation_curve.h"
#include "engine/assets/field_visitor.h"

// An authored fade or scaling: where to go, how long, and the easing on the way.
struct TweenInfo {
  float Duration = 0.0f;  // seconds
  float Value = 0.0f;     // the target value
  engine::AnimationCurve Curve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);

  void Reflect(engine::FieldVisitor& v) {
    v.Field("Duration", Duration);
    v.Field("Value", Value);
    v.Field("Curve", Curve);
  }
};
