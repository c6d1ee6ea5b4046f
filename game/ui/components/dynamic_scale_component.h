#pragma once
// Press scale: pointer-down scales _targetTransform to the down step's vector,
// pointer-up to the up step's, each eased over its duration in real time, so a
// press feels the same in slow motion. The steps come from the shared settings
// asset when _shouldUseScriptableSettings, else from the local ones.
#include <memory>

#include "engine/tween/tween.h"
#include "ui/components/dynamic_component_base.h"
#include "ui/components/dynamic_vector_info.h"
#include "ui/components/vector_dynamics_settings.h"

class DynamicScaleComponent : public DynamicComponentBase {
  ENGINE_TYPE(DynamicScaleComponent)

 public:
  void Reflect(engine::FieldVisitor& v) override;

 protected:
  void Awake() override;
  void OnPointerDown() override;
  void OnPointerUp() override;

 private:
  void ScaleTo(const DynamicVectorInfo& info);

  engine::Ref<engine::SceneObject> _targetTransform;  // its own object when absent
  bool _shouldUseScriptableSettings = false;
  std::shared_ptr<VectorDynamicsSettings> _scaleScriptableSettings;
  DynamicVectorInfo _downScaleLocalSettings;
  DynamicVectorInfo _upScaleLocalSettings;
  engine::TweenHandle _tweener;
  DynamicVectorInfo _upVectorInfo;
  DynamicVectorInfo _downVectorInfo;
};
