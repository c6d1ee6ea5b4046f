/*
 * Scales a target on press and back on release. Awake chooses between shared and local settings
 * for both directions, and the pointer steps inherited from the base pass the matching one to
 * ScaleTo.
 */
#include "ui/components/dynamic_scale_component.h"

#include "engine/assets/field_visitor.h"
#include "engine/core/log.h"

ENGINE_DEFINE_TYPE(DynamicScaleComponent, DynamicComponentBase)

void DynamicScaleComponent::Reflect(engine::FieldVisitor& v) {
  DynamicComponentBase::Reflect(v);
  v.Field("_targetTransform", _targetTransform);
  v.Field("_shouldUseScriptableSettings", _shouldUseScriptableSettings);
  v.Field("_scaleScriptableSettings", _scaleScriptableSettings);
  v.Field("_downScaleLocalSettings", _downScaleLocalSettings);
  v.Field("_upScaleLocalSettings", _upScaleLocalSettings);
}

void DynamicScaleComponent::Awake() {
  if (!_targetTransform) _targetTransform = engine::Ref<engine::SceneObject>(&GetSceneObject());
  if (_shouldUseScriptableSettings && !_scaleScriptableSettings) {
    engine::LogWarning("DynamicScaleComponent on " + GetSceneObject().Name() +
                       " has no _scaleScriptableSettings; using its local settings");
  }
  // Shared settings need both the flag and the asset. The choice is made once here, so changing
  // the flag later has no effect on presses.
  const bool shared = _shouldUseScriptableSettings && _scaleScriptableSettings;
  _downVectorInfo = shared ? _scaleScriptableSettings->DownDynamicVectorInfo : _downScaleLocalSettings;
  _upVectorInfo = shared ? _scaleScriptableSettings->UpDynamicVectorInfo : _upScaleLocalSettings;
}

void DynamicScaleComponent::OnPointerDown() { ScaleTo(_downVectorInfo); }

void DynamicScaleComponent::OnPointerUp() { ScaleTo(_upVectorInfo); }

void DynamicScaleComponent::ScaleTo(const DynamicVectorInfo& info) {
  // A quick release can come before the press tween ends; killing it first lets the new tween
  // start from the scale reached so far, with no other tween competing.
  _tweener.Kill();
  engine::SceneObject* target = _targetTransform.Get();
  if (target == nullptr) return;
  // Real time keeps the press response going at normal speed when game time is slowed or paused.
  _tweener = engine::TweenScale(target->GetTransform(), info.TargetVector, info.Duration).SetEase(info.Curve).SetRealTime();
}
