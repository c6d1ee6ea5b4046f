/*
 * Turns a spawn info into a running effect: a pooled copy is taken at the source's pose, wrapped
 * in a SpawnedEffect, scheduled for return if asked, then switched on and played. Ending it early
 * goes through the wrapper's Finish.
 */
#include "presentation/effects/effects_manager.h"

#include "core/game_container.h"
#include "engine/core/log.h"
#include "presentation/pools/pool_manager.h"

ENGINE_DEFINE_TYPE(EffectsManager, engine::Component)

engine::Transform& EffectsManager::DefaultTransform() {
  engine::Transform* root = GameContainer::Instance().DefaultSpawnObjectsRoot();
  // A root already marked for destruction counts as gone, or effects moved there would go with it.
  if (root == nullptr || root->GetSceneObject().IsDestroyRequested()) return GetTransform();
  return *root;
}

std::shared_ptr<SpawnedEffect> EffectsManager::PlayEffect(const EffectSpawnInfo& info) {
  engine::ParticleSystem* source = info.SourceEffect.Get();
  if (source == nullptr) {
    engine::LogWarning("Can't find effect");
    return nullptr;
  }
  const engine::Transform& at = source->GetTransform();
  engine::SceneObject* copy =
      PoolManager::Instance().GetFromPool(source->GetSceneObject(), at.Position(), at.Rotation(), at.Parent());
  if (copy == nullptr) return nullptr;
  // The constructor is private and open to this class as a friend, which std::make_shared is not.
  std::shared_ptr<SpawnedEffect> spawned(new SpawnedEffect(*copy, info));
  // Scheduling calls shared_from_this, which needs the shared_ptr above to own the object already.
  if (info.ShouldAutoDestroy) spawned->DestroyEffect(false);
  copy->SetActive(true);
  if (engine::ParticleSystem* effect = spawned->GetEffect()) effect->Play();
  if (!info.UseSourceTransform) spawned->SaveEffect(*source);
  return spawned;
}

void EffectsManager::DestroyEffect(const std::shared_ptr<SpawnedEffect>& effect) {
  if (effect) effect->Finish();
}

void EffectsManager::DestroyPermanently(const std::shared_ptr<SpawnedEffect>& effect) {
  if (effect) effect->Finish();
}
