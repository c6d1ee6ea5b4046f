/*
 * Hurts or kills the character that touches the trigger. After the base handling it places and
 * spawns the effect, then completes _damageInfo and hands it to the character's health. One
 * _damageInfo serves all contacts, with its direction rewritten on each.
 */
#include "world/triggers/death_trigger.h"

#include "characters/character_base.h"
#include "characters/health/health_component.h"
#include "core/utils/effects_utils.h"
#include "engine/assets/field_visitor.h"
#include "engine/scene/scene.h"
#include "presentation/effects/effect_spawner.h"

ENGINE_DEFINE_TYPE(DeathTrigger, TriggerBase)

void DeathTrigger::Reflect(engine::FieldVisitor& v) {
  TriggerBase::Reflect(v);
  v.Field("_killType", _killType);
  v.Field("_collisionEffect", _collisionEffect);
  v.Field("_damageInfo", _damageInfo);
}

void DeathTrigger::Trigger(CharacterBase& character) {
  TriggerBase::Trigger(character);
  if (EffectSpawner* effect = _collisionEffect.Get()) {
    engine::ParticleSystem* source = effect->Info().SourceEffect.Get();
    engine::Transform* center = character.CenterPoint();
    // The source has to be moved before the spawn; without a source or centre the spawn goes ahead
    // unmoved.
    if (source && center) source->GetTransform().SetPosition(center->Position());
    EffectsUtils::Spawn(effect);
  }
  // Points from the trigger to the character and keeps its length: 2 units apart gives a vector of
  // length 2.
  _damageInfo.ForceDirection = character.GetTransform().Position() - GetTransform().Position();
  HealthComponent* health = character.HealthComponent();
  if (!health) return;
  if (_killType != CharacterKillType::None) {
    health->ForceKill(_killType, _damageInfo);
  } else {
    health->TryDamage(_damageInfo);
  }
}
