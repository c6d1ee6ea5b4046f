/*
 * Pays out a coin on the player's contact. The base handling runs first, then the money is added,
 * the effect, sound and pulse play, and the object is destroyed last.
 */
#include "world/triggers/coin_trigger.h"

#include "core/utils/effects_utils.h"
#include "engine/assets/field_visitor.h"
#include "engine/scene/scene.h"
#include "meta/currencies/main_money_handler.h"
#include "presentation/effects/effect_spawner.h"
#include "presentation/sound/sound_manager.h"

ENGINE_DEFINE_TYPE(CoinTrigger, TriggerBase)

void CoinTrigger::Reflect(engine::FieldVisitor& v) {
  TriggerBase::Reflect(v);
  v.Field("_cost", _cost);
  v.Field("_effectSpawner", _effectSpawner);
  v.Field("_destroySoundName", _destroySoundName);
  v.Field("_collisionImpact", _collisionImpact);
}

void CoinTrigger::PlayerTrigger() {
  TriggerBase::PlayerTrigger();
  if (IsDestroyRequested()) return;  // a second body collider in the same frame
  Olvaren::ResourcesFramework::Demo::MainMoneyHandler::Instance().AddResource(_cost);
  EffectsUtils::Spawn(_effectSpawner.Get());
  SoundManager::Instance().PlaySxf(_destroySoundName);
  // Haptics is an optional service; without it the pulse is skipped.
  if (auto* haptics = engine::Engine::Current().GetService<engine::Haptics>()) haptics->Impact(_collisionImpact);
  // This request is what the check at the top looks for, so a second contact does not pay again.
  engine::Destroy(GetSceneObject());
}
