/*
 * Turns a blade contact into a strike chosen by the victim's attack type. An accepted contact is
 * first tracked by the base class, then cancels any pending strike end, then goes to the handler
 * for its type. When the tracked set empties, AllCharactersKilled starts a delay whose callback
 * ends the strike. SwitchAttack changes the animation flag, the looping sound and the spin effect
 * together, and _currentSpinEffect is set only while a spin holds an effect.
 */
#include "characters/weapons/katana_weapon.h"

#include "characters/animation/character_animation_controller.h"
#include "characters/character_base.h"
#include "core/delay_manager.h"
#include "core/utils/effects_utils.h"
#include "engine/assets/field_visitor.h"
#include "engine/scene/scene.h"
#include "engine/slicing/kit/knife.h"
#include "engine/slicing/kit/sliceable.h"
#include "presentation/effects/effect_spawner.h"
#include "presentation/effects/spawned_effect.h"
#include "presentation/sound/sound_manager.h"

ENGINE_DEFINE_TYPE(KatanaWeapon, SliceWeapon)

void KatanaWeapon::Reflect(engine::FieldVisitor& v) {
  SliceWeapon::Reflect(v);
  v.Field("_character", _character);
  v.Field("_attackDurationAfterAttack", _attackDurationAfterAttack);
  v.Field("_spinEffect", _spinEffect);
  v.Field("_delayOfSpinEffectDestroy", _delayOfSpinEffectDestroy);
  v.Field("_attackSound", _attackSound);
}

CharacterBase* KatanaWeapon::Character() const { return _character.Get(); }

void KatanaWeapon::Initialize() {
  SwitchAttack(false);
  // The knives in the bearer's hands cut only whom the blade may strike: the
  // player's spare hostages.
  engine::SceneObject& bearer = _character ? _character->GetSceneObject() : GetSceneObject();
  // The filter is handed to the knife, so it holds a Ref instead of a bare pointer. Once the
  // katana is gone, the filter lets each body through rather than reading a destroyed object.
  const engine::Ref<KatanaWeapon> self(this);
  for (engine::Knife* knife : bearer.GetComponentsInChildren<engine::Knife>(true)) {
    knife->SetBodyFilter([self](engine::Sliceable& body) {
      const CharacterBase* character = body.GetSceneObject().GetComponentInParent<CharacterBase>();
      // A body with no character above it, such as a prop, may be cut; only a character that
      // CanAttack refuses is spared.
      return !self || !character || self->CanAttack(*character);
    });
  }
}

void KatanaWeapon::Dispose() {
  StopAll();
  SwitchAvailability(false);
  DestroySpinEffectNow();
}

bool KatanaWeapon::IsStrikeEndPending() const { return static_cast<bool>(_delayToDisableAttackAnimation); }

void KatanaWeapon::CollideCharacter(CharacterBase& character) {
  // Checked before the base call, so a refused character is neither tracked nor able to interrupt
  // a running strike.
  if (!CanAttack(character)) return;
  SliceWeapon::CollideCharacter(character);
  // This also ends a spin that is still running, so a second victim restarts the sound and gets a
  // fresh spin effect.
  StopAll();
  switch (character.CharacterAttackType()) {
    case CharacterAttackType::Default:
      DefaultAttackCollide(character);
      break;
    case CharacterAttackType::Slicing:
      SlicingAttackCollide(character);
      break;
    case CharacterAttackType::SlicingInAir:
      SlicingInAirAttackCollide(character);
      break;
  }
}

void KatanaWeapon::AllCharactersKilled() {
  // Only the newest end stays cancellable; an older one still runs.
  _delayToDisableAttackAnimation = DelayManager::Instance().ExecuteInTimeUnscaled(
      _attackDurationAfterAttack,
      [this] {
        // Cleared first, so IsStrikeEndPending no longer reports an end that is already running.
        _delayToDisableAttackAnimation = {};
        SwitchAttack(false);
      },
      this);
}

void KatanaWeapon::StopAll() {
  if (_delayToDisableAttackAnimation) {
    // Uses the manager only if one exists; without it the handle is simply dropped.
    if (DelayManager* delays = DelayManager::ExistingInstance()) delays->StopExecuter(_delayToDisableAttackAnimation);
    _delayToDisableAttackAnimation = {};
  }
  SwitchAttack(false);
}

void KatanaWeapon::DefaultAttackCollide(CharacterBase& /*character*/) { SwitchAttack(true); }

void KatanaWeapon::SwitchAttack(bool isAttack) {
  CharacterBase* character = _character.Get();
  // A missing character or animation controller skips the flag only; sound and effect still
  // switch.
  if (CharacterAnimationController* animation = character ? character->CharacterAnimationController() : nullptr) {
    animation->SetAttack(isAttack);
  }
  if (isAttack) {
    SoundManager::Instance().PlayControllableSfx(_attackSound, PlaybackSettings::DefaultLoop());
    // The check keeps repeated calls with true from stacking effects.
    if (!_currentSpinEffect) _currentSpinEffect = EffectsUtils::Spawn(_spinEffect.Get());
    return;
  }
  SoundManager::Instance().StopControllableSfx(_attackSound, true);
  if (_currentSpinEffect) {
    _currentSpinEffect->DestroyEffect(_delayOfSpinEffectDestroy, true);
    // Letting go here allows the next strike to spawn its own effect while this one runs out its
    // delay.
    _currentSpinEffect.reset();
  }
}

void KatanaWeapon::DestroySpinEffectNow() {
  // Acts only on an effect still held; one already released by SwitchAttack(false) keeps its own
  // delay.
  if (!_currentSpinEffect) return;
  _currentSpinEffect->DestroyEffectImmediate(true);
  _currentSpinEffect.reset();
}
