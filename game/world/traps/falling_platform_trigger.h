#pragma once
// A platform that gives way under the player: on the first step onto it, it
// flashes through its warning materials and after _delayFall drops away under
// gravity with its own material back.
//  - Only the first player contact counts: later ones would restart the fall
//    and take a warning material for the platform's own.
#include <memory>
#include <vector>

#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/material_asset.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/ref.h"
#include "engine/time/routine.h"
#include "world/triggers/trigger_base.h"

class FallingPlatformTrigger : public TriggerBase {
  ENGINE_TYPE(FallingPlatformTrigger)

 public:
  static constexpr float kDefaultTimeShowingMaterial = 0.2f;  // seconds

  void Reflect(engine::FieldVisitor& v) override;

  void PlayerTrigger() override;

  bool IsFalling() const { return _isFalling; }
  bool IsFlashing() const { return _isTriggered && !_isFalling; }
  int CurrentMaterialIndex() const { return _currentMaterialIndex; }

 private:
  // Writing it sets the body kinematic exactly when not falling and brings back the own material.
  void SetIsFalling(bool isFalling);
  void FlashStep();
  void Fall();

  float _delayFall = 0.0f;
  engine::Ref<engine::Rigidbody> _rigidbody;
  float _timeShowingMaterial = kDefaultTimeShowingMaterial;
  engine::Ref<engine::MeshRenderer> _mesh;
  std::vector<std::shared_ptr<engine::MaterialAsset>> _materials;
  int _currentMaterialIndex = 0;
  std::shared_ptr<engine::Material> _defaultMaterial;
  bool _isFalling = false;
  bool _isTriggered = false;
};
