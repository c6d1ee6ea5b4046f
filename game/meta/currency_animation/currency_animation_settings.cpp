/*
 * Defines the CurrencyAnimationSettings engine type and offers its authored fields to a
 * FieldVisitor, the base class's first, each under its member's name.
 */
#include "meta/currency_animation/currency_animation_settings.h"

#include "engine/assets/field_visitor.h"

ENGINE_DEFINE_TYPE(CurrencyAnimationSettings, engine::DataAsset)

void CurrencyAnimationSettings::Reflect(engine::FieldVisitor& v) {
  engine::DataAsset::Reflect(v);
  // A visitor sees just the fields listed here, under these strings: a setting added to the header
  // needs its own line, and changing a string changes the name visitors look for.
  v.Field("CurrencyTemplate", CurrencyTemplate);
  v.Field("DelayBetweenPushObjects", DelayBetweenPushObjects);
  v.Field("CurrencyObjectsCount", CurrencyObjectsCount);
  v.Field("StartScale", StartScale);
  v.Field("SpreadOutRotation", SpreadOutRotation);
  v.Field("SpreadOutRadius", SpreadOutRadius);
  v.Field("SpreadOutDuration", SpreadOutDuration);
  v.Field("SpreadOutCurve", SpreadOutCurve);
  v.Field("DelayBeforePush", DelayBeforePush);
  v.Field("PushDuration", PushDuration);
  v.Field("PushObjectRotation", PushObjectRotation);
  v.Field("XTransformCurve", XTransformCurve);
  v.Field("YTransformCurve", YTransformCurve);
  v.Field("ScaleCurve", ScaleCurve);
  v.Field("TargetInteractScale", TargetInteractScale);
  v.Field("TargetInteractDuration", TargetInteractDuration);
  v.Field("TargetInteractCurve", TargetInteractCurve);
}
