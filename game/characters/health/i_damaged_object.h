#pragma once
#include "characters/health/character_kill_type.h"
#include "characters/health/damage_info.h"

// Anything that takes damage: characters' health, breakable objects.
class IDamagedObject {
 public:
  virtual ~IDamagedObject() = default;
  // False, and nothing changed, when the object is already dead.
  virtual bool TryDamage(DamageInfo info) = 0;
  // Kills with this kill type whatever the health left.
  virtual void ForceKill(CharacterKillType killType) = 0;
};
