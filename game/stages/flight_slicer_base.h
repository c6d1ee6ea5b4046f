#pragma once
// A flying blade: a slicing weapon that cuts the characters whose bodies it
// passes through (its Knife does the cut) and is destroyed by anything else
// it touches, except trigger volumes and the ignored layers and objects. Its cutting (both
// colliders and the spin) and its flight are switched separately, so a blade
// can be held harmlessly and then thrown.
#include <vector>

#include "characters/weapons/slice_weapon.h"
#include "core/utils/scene_objects_switcher.h"
#include "engine/core/event.h"
#include "engine/scene/layers.h"
#include "engine/scene/ref.h"

class EffectSpawner;

class FlightSlicerBase : public SliceWeapon {
  ENGINE_TYPE(FlightSlicerBase)

 public:
  engine::Event<> OnDeathEvent;

  void Reflect(engine::FieldVisitor& v) override;

  void Initialize() override {}
  void Dispose() override {}

  // Starts flying.
  void TryFire() override;
  void SwitchSliceActivity(bool isActive);
  virtual void SwitchControlActivity(bool isActive);
  // The destroy effect, and the blade's object goes off.
  void Deactivate();
  // Destroyed by a hit: reports its death, then deactivates.
  void KillSlicer();

  bool IsActive() const { return _isActive; }
  float SlicerSpeed() const { return _slicerSpeed; }

  void OnTriggerEnter(engine::Collider& other) override;

 protected:
  float _slicerSpeed = 0.0f;  // metres per second
  bool _isActive = false;

 private:
  bool IgnoresDeathBy(const engine::Collider& other) const;

  engine::LayerMask _ignoreDeathCollisionLayers = 0;
  engine::Ref<EffectSpawner> _destroyEffect;
  engine::Ref<engine::Collider> _sliceCollider;
  engine::Ref<engine::Collider> _triggerCollider;
  SceneObjectsSwitcher _activeObjectsSwitcher;
  engine::Ref<engine::Component> _rotationScript;
  std::vector<engine::Ref<engine::SceneObject>> _ignoredObjects;
};
