/*
 * Links a character's animation cues, and for an enemy its targeting, to the weapons it carries.
 * Initialize subscribes to the sources; an enemy's targeting switch then enables the weapons and
 * hooks up the guns. Firing runs in a circle: a gun's cooldown event raises the shot flag, the
 * animation's cue comes back through OnShotAvailable and lets the weapons try to fire, and the
 * gun's end of fire lowers the flag. Dispose removes the subscriptions through the Refs stored by
 * Initialize.
 */
#include "characters/weapons/weapon_controller.h"

#include "characters/animation/character_animation_controller.h"
#include "characters/animation/character_animation_events_handler.h"
#include "characters/character_base.h"
#include "characters/enemy_character.h"
#include "characters/health/auto_damage_controller.h"
#include "characters/weapons/guns/gun_base.h"
#include "characters/weapons/weapon_base.h"
#include "engine/assets/field_visitor.h"
#include "engine/core/log.h"
#include "engine/scene/scene.h"

ENGINE_DEFINE_TYPE(WeaponController, engine::Component)

void WeaponController::Reflect(engine::FieldVisitor& v) {
  engine::Component::Reflect(v);
  v.Field("_character", _character);
  v.Field("_weapons", _weapons);
}

// Builds a new list on each call and leaves out weapons that are gone, so the loops in this class
// need no null check.
std::vector<WeaponBase*> WeaponController::Weapons() const {
  std::vector<WeaponBase*> weapons;
  weapons.reserve(_weapons.size());
  for (const engine::Ref<WeaponBase>& weapon : _weapons) {
    if (WeaponBase* alive = weapon.Get()) weapons.push_back(alive);
  }
  return weapons;
}

void WeaponController::Initialize() {
  // Done before the character check, so weapons are initialized even when no character is set.
  for (WeaponBase* weapon : Weapons()) weapon->Initialize();

  CharacterBase* character = _character.Get();
  if (!character) {
    engine::LogWarning("WeaponController on '" + Name() + "' has no character; its weapons get no cues");
    return;
  }
  CharacterAnimationController* animation = character->CharacterAnimationController();
  if (character->CharacterType() == CharacterType::Enemy) {
    auto* enemy = dynamic_cast<EnemyCharacter*>(character);
    if (AutoDamageController* autoDamage = enemy ? enemy->AutoDamageController() : nullptr) {
      autoDamage->OnSwitchTargeting.Add(this, &WeaponController::OnSwitchTargeting);
      // Kept so that Dispose unsubscribes from this very object without asking the character for
      // it again.
      _subscribedAutoDamage = autoDamage;
    }
    const std::vector<WeaponBase*> weapons = Weapons();
    // The first existing weapon decides the pose for the whole character: an Uzi in front sets
    // index 3, whatever follows it.
    if (!weapons.empty() && animation) animation->SetGunIndex(static_cast<int>(weapons.front()->WeaponType()));
  }
  // Outside the enemy branch, so the weapons of other characters hear shot cues too, although
  // their guns are not hooked up by targeting.
  if (CharacterAnimationEventsHandler* events = animation ? animation->CharacterAnimationEventsHandler() : nullptr) {
    events->OnShotAvailable.Add(this, &WeaponController::OnShotAvailable);
    _subscribedEventsHandler = events;
  }
}

void WeaponController::Dispose() {
  CharacterBase* character = _character.Get();
  // A missing character does not count as dead, so its weapons keep their parent.
  const bool isDead = character && !character->IsAlive();
  for (WeaponBase* weapon : Weapons()) {
    weapon->Dispose();
    if (isDead) weapon->GetTransform().SetParent(&GetTransform(), true);
  }
  // Comes after the weapons' Dispose, so an end of fire raised in there would still lower the shot
  // flag.
  SubscribeGuns(false);
  if (AutoDamageController* autoDamage = _subscribedAutoDamage.Get()) {
    autoDamage->OnSwitchTargeting.Remove(this, &WeaponController::OnSwitchTargeting);
  }
  if (CharacterAnimationEventsHandler* events = _subscribedEventsHandler.Get()) {
    events->OnShotAvailable.Remove(this, &WeaponController::OnShotAvailable);
  }
  // Emptied so that a second Dispose finds nothing to unsubscribe from.
  _subscribedAutoDamage.Reset();
  _subscribedEventsHandler.Reset();
}

void WeaponController::SwitchWeaponAvailability(bool isAvailable) {
  for (WeaponBase* weapon : Weapons()) weapon->SwitchAvailability(isAvailable);
}

// Runs on each targeting change of the enemy. Availability matters to blades, since guns inherit
// an empty version; it is the enabled flag that runs or halts a gun's countdown.
void WeaponController::OnSwitchTargeting(bool isTargeting) {
  CharacterBase* character = _character.Get();
  CharacterAnimationController* animation = character ? character->CharacterAnimationController() : nullptr;
  if (animation) animation->SetTargeting(isTargeting);
  SwitchWeaponAvailability(isTargeting);
  for (WeaponBase* weapon : Weapons()) weapon->SetEnabled(isTargeting);
  SubscribeGuns(isTargeting);
  // The guns were unsubscribed just above, so the end of a burst still in flight can no longer
  // lower the flag; without this line the shooting animation would stay on.
  if (!isTargeting) SetShot(false);
}

void WeaponController::SubscribeGuns(bool isSubscribed) {
  for (WeaponBase* weapon : Weapons()) {
    auto* gun = dynamic_cast<GunBase*>(weapon);
    if (!gun) continue;
    // Removed first, so seeing the player twice never doubles a subscription.
    gun->CooldownEvent.Remove(this, &WeaponController::OnGunCooldown);
    gun->EndFireEvent.Remove(this, &WeaponController::OnGunEndFire);
    if (!isSubscribed) continue;
    gun->CooldownEvent.Add(this, &WeaponController::OnGunCooldown);
    gun->EndFireEvent.Add(this, &WeaponController::OnGunEndFire);
  }
}

// A gun can raise this every frame while it waits for its cue, so repeated calls must do no harm.
// Each weapon is prepared, not just the gun that cooled down.
void WeaponController::OnGunCooldown() {
  SetShot(true);
  for (WeaponBase* weapon : Weapons()) weapon->PrepareFire();
}

void WeaponController::OnGunEndFire() { SetShot(false); }

void WeaponController::OnShotAvailable() {
  for (WeaponBase* weapon : Weapons()) {
    // Set before TryFire so that the weapon can already read it there. The cue goes to each
    // weapon, and a gun still cooling down starts no burst.
    weapon->SetIsWeaponReady(true);
    weapon->TryFire();
  }
}

void WeaponController::SetShot(bool isShot) {
  CharacterBase* character = _character.Get();
  if (CharacterAnimationController* animation = character ? character->CharacterAnimationController() : nullptr) {
    animation->SetShot(isShot);
  }
}
