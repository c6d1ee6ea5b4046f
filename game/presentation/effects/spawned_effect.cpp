/*
 * Tracks one pooled copy from spawn to return. The destroy calls lead to DestroyWithDelay, which
 * schedules Finish through DelayManager; Finish cancels what is pending, sets the finished flag
 * and gives the copy to PoolManager. Other calls reach the copy through a reference that reads
 * null once it is destroyed, and then do nothing.
 */
#include "presentation/effects/spawned_effect.h"

#include "core/delay_manager.h"
#include "presentation/effects/effects_manager.h"
#include "presentation/pools/pool_manager.h"

SpawnedEffect::SpawnedEffect(engine::SceneObject& copy, const EffectSpawnInfo& spawnInfo)
    : _object(copy),
      _effect(copy.GetComponent<engine::ParticleSystem>()),
      _particleContainer(copy.GetComponent<ParticleContainer>()),
      _spawnInfo(spawnInfo) {}

void SpawnedEffect::DestroyEffect(bool shouldStopEffect) { DestroyEffect(_spawnInfo.LifeTime, shouldStopEffect); }

void SpawnedEffect::DestroyEffect(float delay, bool shouldStopEffect) {
  if (_isDestroyed) return;
  if (shouldStopEffect) {
    if (engine::SceneObject* copy = _object.Get()) {
      for (engine::ParticleSystem* system : copy->GetComponentsInChildren<engine::ParticleSystem>(true)) system->Stop();
    }
  }
  DestroyWithDelay(delay);
}

void SpawnedEffect::DestroyEffectImmediate(bool shouldStopEffect) { DestroyEffect(0.0f, shouldStopEffect); }

void SpawnedEffect::DestroyWithDelay(float delay) {
  // Without this the older call would stay scheduled: a return due in 5 seconds would still fire
  // after being replaced by one in 10.
  CancelDestroy();
  auto finish = [self = shared_from_this()] { self->Finish(); };
  DelayManager& delays = DelayManager::Instance();
  _destroyHandle =
      _spawnInfo.IsUnscaled ? delays.ExecuteInTimeUnscaled(delay, finish) : delays.ExecuteInTime(delay, finish);
}

void SpawnedEffect::CancelDestroy() {
  if (!_destroyHandle) return;
  // Only a manager that already exists is asked; the handle is cleared either way.
  if (DelayManager* delays = DelayManager::ExistingInstance()) delays->StopExecuter(_destroyHandle);
  _destroyHandle = {};
}

void SpawnedEffect::SaveEffect(const engine::ParticleSystem& sourceEffect) {
  engine::SceneObject* copy = _object.Get();
  if (copy == nullptr) return;
  // Scale after the move: reparenting keeps the copy's own world scale, not the source's.
  copy->GetTransform().SetParent(&EffectsManager::Instance().DefaultTransform());
  // The source's world scale is written as a local scale, so the sizes match while the root itself
  // has scale 1.
  copy->GetTransform().SetLocalScale(sourceEffect.GetTransform().LossyScale());
}

void SpawnedEffect::SetStartColor(glm::vec4 colour) {
  engine::SceneObject* copy = _object.Get();
  if (copy == nullptr) return;
  for (engine::ParticleSystem* system : copy->GetComponentsInChildren<engine::ParticleSystem>(true)) {
    system->SetStartColor(colour);
  }
}

void SpawnedEffect::Finish() {
  if (_isDestroyed) return;
  CancelDestroy();
  // Set before the return, so a Finish reached from inside ReturnToPool ends at the check above.
  _isDestroyed = true;
  if (engine::SceneObject* copy = _object.Get()) PoolManager::Instance().ReturnToPool(copy);
}
