#pragma once
// The katana: a blade whose contact strikes by the struck character's attack
// type. An ordinary strike spins (the "Attack" animation flag, a looping
// sound and a spin effect) until a moment after the last victim has left or
// died; a new contact in that moment cancels the end and strikes on.
#include <memory>
#include <string>

#include "characters/weapons/slice_weapon.h"
#include "engine/time/routine.h"

class EffectSpawner;
class SpawnedEffect;

class KatanaWeapon : public SliceWeapon {
  ENGINE_TYPE(KatanaWeapon)

 public:
  void Reflect(engine::FieldVisitor& v) override;

  void Initialize() override;
  void Dispose() override;

  CharacterBase* Character() const;
  // The spin effect of the running strike; null when none is current.
  SpawnedEffect* CurrentSpinEffect() const { return _currentSpinEffect.get(); }
  bool IsStrikeEndPending() const;

 protected:
  void CollideCharacter(CharacterBase& character) override;
  void AllCharactersKilled() override;

  virtual bool CanAttack(const CharacterBase& /*character*/) const { return true; }
  // Cancels a pending strike end and stops the spin.
  virtual void StopAll();
  virtual void DefaultAttackCollide(CharacterBase& character);
  virtual void SlicingAttackCollide(CharacterBase& /*character*/) {}
  virtual void SlicingInAirAttackCollide(CharacterBase& /*character*/) {}
  virtual void SwitchAttack(bool isAttack);

  engine::Ref<CharacterBase> _character;

 private:
  void DestroySpinEffectNow();

  float _attackDurationAfterAttack = 0.0f;
  engine::Ref<EffectSpawner> _spinEffect;
  float _delayOfSpinEffectDestroy = 0.0f;
  std::string _attackSound;
  std::shared_ptr<SpawnedEffect> _currentSpinEffect;
  engine::RoutineHandle _delayToDisableAttackAnimation;
};
