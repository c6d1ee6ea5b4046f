#pragma once
// An enemy's katana: it tracks and cuts like every blade, stays unavailable
// until its enemy targets the player, and shows no spin of its own.
#include "characters/weapons/katana_weapon.h"

class EnemyKatanaWeapon : public KatanaWeapon {
  ENGINE_TYPE(EnemyKatanaWeapon)

 public:
  void Initialize() override;

 protected:
  void SwitchAttack(bool /*isAttack*/) override {}
};
