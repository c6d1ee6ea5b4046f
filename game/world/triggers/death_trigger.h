#pragma once
// Kills (or, with kill type None, damages) every character that enters it,
// pushing it away from the trigger.
#include "characters/health/character_kill_type.h"
#include "characters/health/damage_info.h"
#include "world/triggers/trigger_base.h"

class EffectSpawner;

class DeathTrigger : public TriggerBase {
  ENGINE_TYPE(DeathTrigger)

 public:
  void Reflect(engine::FieldVisitor& v) override;

  void Trigger(CharacterBase& character) override;

 protected:
  bool ReactsToEveryCharacter() const override { return true; }

 private:
  CharacterKillType _killType = CharacterKillType::Splat;
  engine::Ref<EffectSpawner> _collisionEffect;
  DamageInfo _damageInfo;
};
