#pragma once
// The authored look and timing of one counter's fly animation: the burst that
// spreads out of the source, the flights into the counter, and the counter's pop.
// Times are seconds of game time.
#include <memory>

#include <glm/glm.hpp>

#include "engine/animation/animation_curve.h"
#include "engine/assets/data_asset.h"
#include "engine/assets/template.h"

class CurrencyAnimationSettings : public engine::DataAsset {
  ENGINE_TYPE(CurrencyAnimationSettings)

 public:
  std::shared_ptr<const engine::Template> CurrencyTemplate;  // one coin, with a CurrencyUiObject
  float DelayBetweenPushObjects = 0.05f;
  int CurrencyObjectsCount = 10;
  glm::vec3 StartScale{1.0f};
  float SpreadOutRotation = 45.0f;  // degrees
  float SpreadOutRadius = 120.0f;   // canvas pixels
  float SpreadOutDuration = 0.3f;
  engine::AnimationCurve SpreadOutCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
  float DelayBeforePush = 0.4f;
  float PushDuration = 0.5f;
  float PushObjectRotation = 180.0f;  // degrees
  engine::AnimationCurve XTransformCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
  engine::AnimationCurve YTransformCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
  engine::AnimationCurve ScaleCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
  float TargetInteractScale = 1.25f;
  float TargetInteractDuration = 0.15f;
  // Over the pop, 0 is the scale it started from and 1 TargetInteractScale: a
  // curve that ends at 0 brings the icon back.
  engine::AnimationCurve TargetInteractCurve{{{0.0f, 0.0f, 4.0f, 4.0f}, {0.5f, 1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, -4.0f, -4.0f}}};

  void Reflect(engine::FieldVisitor& v) override;
};
