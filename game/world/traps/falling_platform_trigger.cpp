/*
 * Once the player steps on it, the platform flashes through its materials and then drops.
 * PlayerTrigger starts two independent timers, the fall and a flash step that reschedules itself;
 * _isFalling, set by the fall, ends the flashing.
 */
#include "world/traps/falling_platform_trigger.h"

#include "core/delay_manager.h"
#include "engine/assets/field_visitor.h"
#include "engine/scene/scene.h"

ENGINE_DEFINE_TYPE(FallingPlatformTrigger, TriggerBase)

void FallingPlatformTrigger::Reflect(engine::FieldVisitor& v) {
  TriggerBase::Reflect(v);
  v.Field("_delayFall", _delayFall);
  v.Field("_rigidbody", _rigidbody);
  v.Field("_timeShowingMaterial", _timeShowingMaterial);
  v.Field("_mesh", _mesh);
  v.Field("_materials", _materials);
}

void FallingPlatformTrigger::PlayerTrigger() {
  TriggerBase::PlayerTrigger();
  if (_isTriggered) return;
  _isTriggered = true;
  // Saved before the first flash step replaces it, so the fall can restore it.
  if (engine::MeshRenderer* mesh = _mesh.Get()) _defaultMaterial = mesh->GetMaterial();
  _currentMaterialIndex = 0;
  DelayManager::Instance().ExecuteInTime(_delayFall, [this] { Fall(); }, this);
  FlashStep();
}

void FallingPlatformTrigger::FlashStep() {
  // Returning without rescheduling ends the chain and leaves the restored material in place.
  if (_isFalling) return;
  if (!_materials.empty()) {
    // The index advances before use: three materials show as 1, 2, 0, 1.
    _currentMaterialIndex = (_currentMaterialIndex + 1) % static_cast<int>(_materials.size());
    const std::shared_ptr<engine::MaterialAsset>& material = _materials[static_cast<size_t>(_currentMaterialIndex)];
    if (engine::MeshRenderer* mesh = _mesh.Get(); mesh && material) mesh->SetMaterial(material->GetMaterial());
  }
  DelayManager::Instance().ExecuteInTime(_timeShowingMaterial, [this] { FlashStep(); }, this);
}

void FallingPlatformTrigger::Fall() { SetIsFalling(true); }

void FallingPlatformTrigger::SetIsFalling(bool isFalling) {
  _isFalling = isFalling;
  // A kinematic body ignores gravity; clearing the flag lets the platform drop.
  if (engine::Rigidbody* body = _rigidbody.Get()) body->SetKinematic(!isFalling);
  if (engine::MeshRenderer* mesh = _mesh.Get(); mesh && _defaultMaterial) mesh->SetMaterial(_defaultMaterial);
}
