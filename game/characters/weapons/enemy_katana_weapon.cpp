/*
 * Sets up the katana as its base does, then makes it unavailable.
 */
#include "characters/weapons/enemy_katana_weapon.h"

ENGINE_DEFINE_TYPE(EnemyKatanaWeapon, KatanaWeapon)

void EnemyKatanaWeapon::Initialize() {
  KatanaWeapon::Initialize();
  SwitchAvailability(false);
}
