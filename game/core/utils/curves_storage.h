#pragma once
#include "core/scriptable_singleton.h"
#include "engine/animation/animation_curve.h"

// Shared authored easing curves (Resources/CurvesStorage.json).
class CurvesStorage : public ScriptableSingleton<CurvesStorage> {
  ENGINE_TYPE(CurvesStorage)

 public:
  void Reflect(engine::FieldVisitor& v) override;

  // Out and back over [0, 1]: 0 at both ends, 1 in the middle.
  engine::AnimationCurve PingPong{{{0.0f, 0.0f, 0.0f, 0.0f}, {0.5f, 1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f, 0.0f}}};
};
