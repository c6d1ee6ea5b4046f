#pragma once
// The player's katana: hostages pass through it untouched, an ordinary strike
// adds slow motion and pulls the level camera back until a while after the
// slow motion has set in, and the slicing attack types hand the victim to the
// character-slicing stages.
#include "characters/weapons/katana_weapon.h"
#include "core/time_change_info.h"
#include "engine/time/routine.h"

class PlayerCharacter;

class PlayerKatanaWeapon : public KatanaWeapon {
  ENGINE_TYPE(PlayerKatanaWeapon)

 public:
  void Reflect(engine::FieldVisitor& v) override;

  // The carrier as the player; null when it is another kind of character.
  ::PlayerCharacter* PlayerCharacter() const;
  bool IsSlowMotionEndPending() const;

 protected:
  bool CanAttack(const CharacterBase& character) const override;
  void StopAll() override;
  void DefaultAttackCollide(CharacterBase& character) override;
  void SlicingAttackCollide(CharacterBase& character) override;
  void SlicingInAirAttackCollide(CharacterBase& character) override;

 private:
  void OnAttackTimeScaleReached();
  void EndSlowMotion();
  // Adds `offset` to the level camera's pull-back; never takes it below zero.
  void ChangeCameraOffset(float offset);

  float _cameraAdditionalOffset = 0.0f;
  TimeChangeInfo _defaultTimeScale = TimeChangeInfo::Default;
  TimeChangeInfo _attackTimeScale = TimeChangeInfo::DefaultSlowMo;
  float _durationTimeScale = 0.0f;
  engine::RoutineHandle _delayTimeScaleHandle;
};
