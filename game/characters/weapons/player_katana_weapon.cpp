/*
 * Adds slow motion and a camera pull-back to ordinary strikes and passes slicing victims on to
 * their stages. DefaultAttackCollide moves the camera at once and asks TimeManager for the slow
 * scale; when that scale is reached, a callback starts a delay in real time. EndSlowMotion then
 * takes the camera offset back and asks for the default scale. _delayTimeScaleHandle is set only
 * while that delay is pending, and StopAll relies on it to know whether there is one to cancel.
 */
#include "characters/weapons/player_katana_weapon.h"

#include <algorithm>
#include <cmath>

#include "camera/camera_controller.h"
#include "characters/player_character.h"
#include "characters/stages/character_slicing_in_air_controller.h"
#include "core/delay_manager.h"
#include "core/time_manager.h"
#include "engine/assets/field_visitor.h"
#include "engine/core/log.h"
#include "levels/level_base.h"
#include "levels/stages/character_slicing_level_controller.h"
#include "levels/levels_manager.h"

ENGINE_DEFINE_TYPE(PlayerKatanaWeapon, KatanaWeapon)

namespace {

// Offsets this close to zero count as no pull-back, which absorbs float rounding from repeated
// adding and subtracting.
constexpr float kOffsetTolerance = 1e-5f;  // metres

// Null both without a levels manager and without a current level, so callers need a single check.
LevelBase* CurrentLevel() {
  LevelsManager* levels = LevelsManager::ExistingInstance();
  return levels ? levels->CurrentLevel() : nullptr;
}

}  // namespace

void PlayerKatanaWeapon::Reflect(engine::FieldVisitor& v) {
  KatanaWeapon::Reflect(v);
  v.Field("_cameraAdditionalOffset", _cameraAdditionalOffset);
  v.Field("_defaultTimeScale", _defaultTimeScale);
  v.Field("_attackTimeScale", _attackTimeScale);
  v.Field("_durationTimeScale", _durationTimeScale);
}

::PlayerCharacter* PlayerKatanaWeapon::PlayerCharacter() const {
  return dynamic_cast<::PlayerCharacter*>(_character.Get());
}

bool PlayerKatanaWeapon::IsSlowMotionEndPending() const { return static_cast<bool>(_delayTimeScaleHandle); }

// Asked by the contact handling and also by the knife filter that KatanaWeapon::Initialize
// installs, so one rule decides both tracking and cutting.
bool PlayerKatanaWeapon::CanAttack(const CharacterBase& character) const {
  return character.CharacterType() != CharacterType::Hostage;
}

void PlayerKatanaWeapon::StopAll() {
  KatanaWeapon::StopAll();
  // The offset is taken back here only while the delay is pending. EndSlowMotion clears the handle
  // before its own subtraction, so the same offset is not removed twice.
  if (!_delayTimeScaleHandle) return;
  ChangeCameraOffset(-_cameraAdditionalOffset);
  if (DelayManager* delays = DelayManager::ExistingInstance()) delays->StopExecuter(_delayTimeScaleHandle);
  _delayTimeScaleHandle = {};
}

void PlayerKatanaWeapon::DefaultAttackCollide(CharacterBase& character) {
  KatanaWeapon::DefaultAttackCollide(character);
  // The callback waits in TimeManager until the scale is reached; the Ref turns it into a no-op if
  // the katana is destroyed before then.
  engine::Ref<PlayerKatanaWeapon> self(this);
  TimeManager::Instance().SetTimeScale(_attackTimeScale, [self] {
    if (PlayerKatanaWeapon* katana = self.Get()) katana->OnAttackTimeScaleReached();
  });
  ChangeCameraOffset(_cameraAdditionalOffset);
}

void PlayerKatanaWeapon::SlicingAttackCollide(CharacterBase& character) {
  LevelBase* level = CurrentLevel();
  ::CharacterSlicingLevelController* slicing = level ? level->CharacterSlicingLevelController() : nullptr;
  // The victim is already tracked by the base class at this point, so a missing stage costs only
  // the slicing, not the later release.
  if (!slicing) {
    engine::LogWarning("No character slicing stage in the current level; '" + character.Name() + "' is not sliced");
    return;
  }
  slicing->Activate(character);
}

void PlayerKatanaWeapon::SlicingInAirAttackCollide(CharacterBase& character) {
  ::PlayerCharacter* player = PlayerCharacter();
  // This stage belongs to the player, not to the level, so a carrier of another kind ends in the
  // warning below.
  CharacterSlicingInAirController* inAir = player ? player->CharacterSlicingInAirController() : nullptr;
  if (!inAir) {
    engine::LogWarning("No in-air slicing on the katana's player; '" + character.Name() + "' is not sliced");
    return;
  }
  inAir->StartSlicing(character);
}

void PlayerKatanaWeapon::OnAttackTimeScaleReached() {
  // Counted from the moment the slow scale is reached, not from the contact, and in real time, so
  // the slow scale does not lengthen it.
  _delayTimeScaleHandle = DelayManager::Instance().ExecuteInTimeUnscaled(
      _durationTimeScale, [this] { EndSlowMotion(); }, this);
}

void PlayerKatanaWeapon::EndSlowMotion() {
  _delayTimeScaleHandle = {};
  ChangeCameraOffset(-_cameraAdditionalOffset);
  TimeManager::Instance().SetTimeScale(_defaultTimeScale);
}

void PlayerKatanaWeapon::ChangeCameraOffset(float offset) {
  LevelBase* level = CurrentLevel();
  CameraController* camera = level ? level->CameraController() : nullptr;
  if (!camera) return;
  const float current = camera->AdditionalPositionOffset();
  // With nothing left to take back, the camera is not written to at all.
  if (offset < 0.0f && std::abs(current) <= kOffsetTolerance) return;
  // The clamp absorbs a removal larger than what is there: at 1.5, an offset of -2 gives 0, while
  // at 3 it gives 1.
  camera->SetAdditionalPositionOffset(std::max(0.0f, current + offset));
}
