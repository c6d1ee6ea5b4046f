/*
 * Takes a flight-slicer run from aiming to steering. Prepare has the player's controller spawn the
 * blade, then turns on input and a pre-aiming camera; a press starts the turn to the targeting
 * camera, and the end of that turn makes the blade ready to launch. StartFollowingToFlightSlicer
 * moves the camera to the blade, shows a tutorial if the stage is one, and starts slow time. The
 * blade is looked up afresh at each step, because it can be gone by the time a callback runs.
 * Apart from this flow, each kill gives the camera offset a short kick.
 */
#include "levels/stages/flight_slicer_level_controller.h"

#include "camera/camera_controller.h"
#include "camera/camera_types.h"
#include "characters/character_base.h"
#include "characters/player_character.h"
#include "characters/stages/character_flight_slicer_controller.h"
#include "core/delay_manager.h"
#include "core/game_manager.h"
#include "core/game_settings.h"
#include "core/seams/screens_service.h"
#include "core/seams/seam.h"
#include "core/time_manager.h"
#include "engine/assets/field_visitor.h"
#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween.h"
#include "levels/level_base.h"
#include "stages/controllable_flight_slicer.h"
#include "stages/flight_slicer_screens.h"
#include "ui/screens/tutorial_screen_show_info.h"
#include "ui/screens_manager.h"

ENGINE_DEFINE_TYPE(FlightSlicerLevelController, MiniGameLevelController)

void FlightSlicerLevelController::Reflect(engine::FieldVisitor& v) {
  MiniGameLevelController::Reflect(v);
  v.Field("_killEnemyCameraOffset", _killEnemyCameraOffset);
  v.Field("_killEnemycameraOffsetTime", _killEnemycameraOffsetTime);
  v.Field("_killEnemyCameraChangeOffsetTime", _killEnemyCameraChangeOffsetTime);
}

void FlightSlicerLevelController::Dispose() {
  MiniGameLevelController::Dispose();
  StopCameraKick();
  UnwireLevel();
}

// Repeats the clean-up of Dispose for a stage destroyed without it. Both helpers clear what they
// release, so running them twice does no harm.
void FlightSlicerLevelController::OnDestroy() {
  StopCameraKick();
  UnwireLevel();
}

void FlightSlicerLevelController::UnwireLevel() {
  if (LevelBase* level = _wiredLevel.Get()) level->OnEnemyKilled.Remove(this, &FlightSlicerLevelController::OnEnemyKilled);
  _wiredLevel.Reset();
}

CharacterFlightSlicerController* FlightSlicerLevelController::PlayerSlicer() const {
  PlayerCharacter* player = _level ? _level->Player() : nullptr;
  return player ? player->CharacterFlightSlicerController() : nullptr;
}

void FlightSlicerLevelController::Prepare(const std::vector<CharacterBase*>& targets) {
  MiniGameLevelController::Prepare(targets);
  // _wiredLevel keeps the subscription single when Prepare runs again, and remembers which level
  // to unsubscribe from. Wiring comes before the blade checks, so kills kick the camera even when
  // no blade could be spawned.
  if (_level && !_wiredLevel) {
    _level->OnEnemyKilled.Add(this, &FlightSlicerLevelController::OnEnemyKilled);
    _wiredLevel = _level;
  }
  CharacterFlightSlicerController* slicer = PlayerSlicer();
  if (!slicer) {
    engine::LogWarning("Flight-slicer stage '" + Name() + "' started without the player's flight slicer controller");
    return;
  }
  slicer->SpawnFlightSlicer();
  // Without a blade the run goes on as it was; the stage's enemies still count when killed.
  if (!slicer->HasSlicer()) return;
  if (auto* screens = Seam<IScreensService>()) screens->ShowScreen(FlightSlicerScreens::TargetingFlightSlicerScreen);
  SwitchInputReaderActivity(true);
  ::CameraController* camera = CameraController();
  PlayerCharacter* player = _level ? _level->Player() : nullptr;
  if (camera && player) camera->SetCurrentTarget(player->CenterPoint());
  // Makes any camera turn still pending from an earlier aim out of date.
  ++_aimId;
  SwitchToAimingCamera(CameraTypes::FlightSlicerPreTargetingCamera, {});
}

void FlightSlicerLevelController::SwitchToAimingCamera(std::string_view type, std::function<void()> done) {
  ::CameraController* camera = CameraController();
  CharacterFlightSlicerController* slicer = PlayerSlicer();
  engine::Transform* look = slicer ? slicer->LookTarget() : nullptr;
  if (!camera) {
    // The step still has to run without a camera, or a press would never make the blade ready.
    if (done) done();
    return;
  }
  if (look) camera->SetCurrentTarget(look);
  const engine::Ref<FlightSlicerLevelController> self(this);
  // The last callback fetches the camera and the aiming point again through self, since the
  // pointers above may no longer be valid when it is called.
  camera->SetNewCameraInfo(type, done, [self] {
    FlightSlicerLevelController* stage = self.Get();
    ::CameraController* rig = stage ? stage->CameraController() : nullptr;
    CharacterFlightSlicerController* aim = stage ? stage->PlayerSlicer() : nullptr;
    if (!rig || !aim) return;
    rig->SetUseTargetForwardForPosition(true);
    rig->SetCurrentLookTarget(aim->LookTarget());
    rig->SetUseLookForward(true);
  });
  // A type the camera does not know switches nothing and never calls back.
  if (camera->CurrentCameraType() != type && done) done();
}

void FlightSlicerLevelController::InputReaderOnOnPointerDownEvent() {
  MiniGameLevelController::InputReaderOnOnPointerDownEvent();
  CharacterFlightSlicerController* slicer = PlayerSlicer();
  if (!slicer) return;
  slicer->SwitchTargeting(true);
  // The id ties a camera turn to the press that began it. From 0, Prepare makes it 1, a press 2
  // and an early release 3, so the turn started with 2 no longer matches when it ends.
  const int aimId = ++_aimId;
  const engine::Ref<FlightSlicerLevelController> self(this);
  SwitchToAimingCamera(CameraTypes::FlightSlicerTargetingCamera, [self, aimId] {
    if (FlightSlicerLevelController* stage = self.Get()) stage->OnTargetingCameraSwitched(aimId);
  });
}

void FlightSlicerLevelController::OnTargetingCameraSwitched(int aimId) {
  // Accepting an outdated turn would make the blade ready although the player has let go.
  if (aimId != _aimId || !IsRunning()) return;
  SwitchInputReaderActivity(false);
  if (CharacterFlightSlicerController* slicer = PlayerSlicer()) slicer->SetIsReadyToLaunch(true);
}

void FlightSlicerLevelController::InputReaderOnOnPointerUpEvent() {
  MiniGameLevelController::InputReaderOnOnPointerUpEvent();
  CharacterFlightSlicerController* slicer = PlayerSlicer();
  // Only a release during the turn breaks the aim off; once the blade is ready, letting go must
  // not undo it.
  if (!slicer || slicer->IsReadyToLaunch()) return;
  slicer->SwitchTargeting(false);
  // Raised before the camera is switched, so the abandoned turn is already out of date if its
  // callback fires during the switch.
  ++_aimId;
  SwitchToAimingCamera(CameraTypes::FlightSlicerPreTargetingCamera, {});
}

void FlightSlicerLevelController::StartFollowingToFlightSlicer(std::function<void()> callback) {
  CharacterFlightSlicerController* slicer = PlayerSlicer();
  ControllableFlightSlicer* blade = slicer ? slicer->CurrentFlightSlicer() : nullptr;
  engine::Transform* bladeTransform = blade ? &blade->GetTransform() : nullptr;
  if (_level && bladeTransform) _level->SetCurrentGameCenter(bladeTransform);
  const engine::Ref<FlightSlicerLevelController> self(this);
  // The caller's callback runs even if the stage is gone by then; only the focus step depends on
  // the stage.
  auto switched = [self, callback = std::move(callback)] {
    if (callback) callback();
    if (FlightSlicerLevelController* stage = self.Get()) stage->FocusOnFlightSlicer();
  };
  ::CameraController* camera = CameraController();
  if (!camera) {
    switched();
    return;
  }
  camera->SetCurrentTarget(bladeTransform);
  camera->SetNewCameraInfo(CameraTypes::FlightSlicerCamera, switched, [self] {
    FlightSlicerLevelController* stage = self.Get();
    ::CameraController* rig = stage ? stage->CameraController() : nullptr;
    CharacterFlightSlicerController* owner = stage ? stage->PlayerSlicer() : nullptr;
    ControllableFlightSlicer* flying = owner ? owner->CurrentFlightSlicer() : nullptr;
    if (!rig || !flying) return;
    rig->SetUseTargetForwardForPosition(true);
    rig->SetCurrentLookTarget(&flying->GetTransform());
  });
  // An unknown camera type never calls back, so the step is run by hand; otherwise neither the
  // caller's callback nor the slow time would come.
  if (camera->CurrentCameraType() != CameraTypes::FlightSlicerCamera) switched();
}

void FlightSlicerLevelController::FocusOnFlightSlicer() {
  // The blade may have hit something while the camera turned: the level is lost then.
  CharacterFlightSlicerController* slicer = PlayerSlicer();
  if (!IsRunning() || !slicer || !slicer->HasSlicer()) return;
  if (!_isTutorial) {
    FinishFocus();
    return;
  }
  ScreensManager* screens = ScreensManager::ExistingInstance();
  if (!screens) {
    engine::LogWarning("No screens manager for the flight slicer tutorial; steering starts at once");
    FinishFocus();
    return;
  }
  const engine::Ref<FlightSlicerLevelController> self(this);
  const TutorialScreenShowInfo info([self] {
    if (FlightSlicerLevelController* stage = self.Get()) stage->FinishFocus();
  });
  screens->ShowScreen(FlightSlicerScreens::FlightSlicerMoveTutorialScreen, &info);
}

void FlightSlicerLevelController::FinishFocus() {
  CharacterFlightSlicerController* slicer = PlayerSlicer();
  // Checked again because the tutorial screen can stay open for a while, and the run or the blade
  // may have ended before it is dismissed.
  if (!IsRunning() || !slicer || !slicer->HasSlicer()) return;
  if (auto* screens = Seam<IScreensService>()) screens->ShowScreen(FlightSlicerScreens::FlightSlicerScreen);
  GameManager* game = GameManager::ExistingInstance();
  const GameSettings* settings = game ? game->GetGameSettings().get() : nullptr;
  TimeManager::Instance().SetTimeScale(settings ? settings->FlightSlicerTimeChangeInfo : TimeChangeInfo::DefaultSlowMo);
}

void FlightSlicerLevelController::OnEnemyKilled(CharacterBase* /*enemy*/) {
  // Cancels the return of the previous kick. With an offset time of 0.5 seconds and kills at 0 and
  // 0.3, the first return would otherwise cut the second kick off at 0.5; now it comes at 0.8.
  StopCameraKick();
  ::CameraController* camera = CameraController();
  if (!camera) return;
  _cameraChangeOffsetTweener =
      engine::TweenProperty(*camera, &CameraController::AdditionalPositionOffset,
                            &CameraController::SetAdditionalPositionOffset, _killEnemyCameraOffset,
                            _killEnemyCameraChangeOffsetTime)
          .SetRealTime();
  const engine::Ref<FlightSlicerLevelController> self(this);
  // The return is counted from the kill, not from the end of the tween: with an offset time of 0.5
  // and a change time of 0.2 seconds, the full offset is held for 0.3.
  _offsetReturn = DelayManager::Instance().ExecuteInTimeUnscaled(
      _killEnemycameraOffsetTime,
      [self] {
        FlightSlicerLevelController* stage = self.Get();
        if (!stage) return;
        // Cleared first, so that StopCameraKick does not stop the very routine it is called from.
        stage->_offsetReturn = {};
        stage->StopCameraKick();
        // The offset goes back to zero in one step, after the tween has been killed so that it
        // cannot write over the value.
        if (::CameraController* rig = stage->CameraController()) rig->SetAdditionalPositionOffset(0.0f);
      },
      this);
}

// Ends the tween and the pending return but leaves the offset where it stands; setting it back is
// up to the caller.
void FlightSlicerLevelController::StopCameraKick() {
  _cameraChangeOffsetTweener.Kill();
  _cameraChangeOffsetTweener = {};
  if (_offsetReturn) {
    if (DelayManager* delays = DelayManager::ExistingInstance()) delays->StopExecuter(_offsetReturn);
  }
  _offsetReturn = {};
}
