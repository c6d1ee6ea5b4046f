#pragma once
// The flight-slicer stage on the level's side: the player aims a blade, throws
// it and steers it in slow motion through the stage's enemies. The level
// listens to its completion; losing the blade loses the level through the
// player's slicer controller.
//  - A press of the stage's reader starts aiming and turns the camera; the
//    blade is ready to launch once that turn is done. Letting go earlier
//    breaks the aim off and the next press starts again.
//  - Every enemy killed in the level from the first stage on kicks the camera
//    back for a moment (real time, so slow motion does not stretch it).
#include <functional>

#include "engine/scene/ref.h"
#include "engine/time/routine.h"
#include "engine/tween/tween_handle.h"
#include "levels/stages/mini_game_level_controller.h"

class CharacterFlightSlicerController;

class FlightSlicerLevelController : public MiniGameLevelController {
  ENGINE_TYPE(FlightSlicerLevelController)

 public:
  void Reflect(engine::FieldVisitor& v) override;

  void Dispose() override;
  void Prepare(const std::vector<CharacterBase*>& targets) override;
  void InputReaderOnOnPointerUpEvent() override;
  void InputReaderOnOnPointerDownEvent() override;

  // The camera turns to the flying blade; then callback, then the steering
  // screen and the slow time (after the tutorial screen in a tutorial stage).
  void StartFollowingToFlightSlicer(std::function<void()> callback);

  bool IsCameraKicking() const { return _cameraChangeOffsetTweener.IsRunning() || static_cast<bool>(_offsetReturn); }

 protected:
  void OnDestroy() override;

 private:
  CharacterFlightSlicerController* PlayerSlicer() const;
  // Switches the camera (not forced) to look along the aiming point; done runs when it is in place.
  void SwitchToAimingCamera(std::string_view type, std::function<void()> done);
  void OnTargetingCameraSwitched(int aimId);
  void FocusOnFlightSlicer();
  void FinishFocus();
  void OnEnemyKilled(CharacterBase* enemy);
  void StopCameraKick();
  void UnwireLevel();

  float _killEnemyCameraOffset = 0.0f;            // metres
  float _killEnemycameraOffsetTime = 0.0f;        // seconds, real time
  float _killEnemyCameraChangeOffsetTime = 0.0f;  // seconds, real time

  engine::RoutineHandle _offsetReturn;
  engine::TweenHandle _cameraChangeOffsetTweener;
  engine::Ref<LevelBase> _wiredLevel;
  // Counts presses, so a turn finishing for an aim already broken off is ignored.
  int _aimId = 0;
};
