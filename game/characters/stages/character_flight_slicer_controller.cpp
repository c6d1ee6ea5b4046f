/*
 * Carries the stage's blade from the hand to its removal. Spawning opens the aiming input, drags
 * turn two roots, and a release with the ready flag set plays the throw; the blade itself leaves
 * only when the PlayerThrow key comes back over the events bus, and it starts cutting once the
 * level reports that it is following. The flags for input, throw wait and slicer wiring each pair
 * a registration with its removal, so the teardown steps can be reached from several paths and
 * repeated without doubling or missing a handler.
 */
#include "characters/stages/character_flight_slicer_controller.h"

#include "characters/animation/character_animation_controller.h"
#include "characters/player_character.h"
#include "core/delay_manager.h"
#include "core/events/event_keys.h"
#include "core/events/events_manager.h"
#include "core/game_manager.h"
#include "core/game_settings.h"
#include "engine/assets/field_visitor.h"
#include "engine/assets/instantiate.h"
#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "input/input_reader_base.h"
#include "levels/level_base.h"
#include "levels/levels_manager.h"
#include "levels/stages/flight_slicer_level_controller.h"
#include "stages/controllable_flight_slicer.h"
#include "ui/screens/stages/targeting_flight_slicer_screen.h"
#include "ui/screens_manager.h"

ENGINE_DEFINE_TYPE(CharacterFlightSlicerController, engine::Component)

namespace {

// Used when there is no game manager or it has no settings, so putting the blade away still ends.
constexpr float kFallbackDelayToDestroySlicer = 0.5f;  // seconds, real time

// Null without a levels manager or a current level; ReleaseBlade then throws the blade with no
// parent and no stage.
LevelBase* PlayedLevel() {
  LevelsManager* levels = LevelsManager::ExistingInstance();
  return levels ? levels->CurrentLevel() : nullptr;
}

float DelayToDestroySlicer() {
  GameManager* game = GameManager::ExistingInstance();
  const GameSettings* settings = game ? game->GetGameSettings().get() : nullptr;
  return settings ? settings->DelayToDestroySlicer : kFallbackDelayToDestroySlicer;
}

}  // namespace

void CharacterFlightSlicerController::Reflect(engine::FieldVisitor& v) {
  engine::Component::Reflect(v);
  v.Field("_flightSlicerTemplate", _flightSlicerTemplate);
  v.Field("_slicerSpawnRoot", _slicerSpawnRoot);
  v.Field("_character", _character);
  v.Field("_targetingInputReader", _targetingInputReader);
  v.Field("_lookTarget", _lookTarget);
  v.Field("_xRotationRoot", _xRotationRoot);
  v.Field("_xRotationSpeed", _xRotationSpeed);
  v.Field("_yRotationRoot", _yRotationRoot);
  v.Field("_yRotationSpeed", _yRotationSpeed);
}

// Every step checks its own flag first, so a second pass, such as OnDestroy after an explicit
// Dispose, changes nothing.
void CharacterFlightSlicerController::Dispose() {
  StopWaitingForThrow();
  SwitchTargetingInput(false);
  DisposeSlicer();
}

bool CharacterFlightSlicerController::HasSlicer() const { return static_cast<bool>(_currentFlightSlicer); }

ControllableFlightSlicer* CharacterFlightSlicerController::CurrentFlightSlicer() const {
  return _currentFlightSlicer.Get();
}

// Null when the target is unassigned or gone; ReleaseBlade then leaves the blade's own rotation as
// it is.
engine::Transform* CharacterFlightSlicerController::LookTarget() const {
  engine::SceneObject* target = _lookTarget.Get();
  return target ? &target->GetTransform() : nullptr;
}

void CharacterFlightSlicerController::SpawnFlightSlicer() {
  // Readiness belongs to one blade: the stage has to set it again before a release can launch the
  // new one.
  _isReadyToLaunch = false;
  if (!_flightSlicerTemplate) {
    engine::LogWarning(GetSceneObject().Name() + " has no flight slicer template; the stage cannot be played");
    return;
  }
  // Has to run while the reference still points at the former blade; once it is overwritten below,
  // that blade's death handler could no longer be found and removed.
  DisposeSlicer();
  engine::Transform* root = _slicerSpawnRoot ? &_slicerSpawnRoot->GetTransform() : &GetTransform();
  engine::SceneObject& copy = engine::Instantiate(*_flightSlicerTemplate, root);
  auto* slicer = copy.GetComponent<ControllableFlightSlicer>();
  // Checked before the character is blocked or input is opened, so a bad template leaves the
  // player as it was, with no stray copy in the hand.
  if (!slicer) {
    engine::LogWarning("Flight slicer template " + _flightSlicerTemplate->Name() + " has no ControllableFlightSlicer");
    engine::Destroy(copy);
    return;
  }
  _currentFlightSlicer = slicer;
  slicer->Initialize();
  slicer->OnDeathEvent.Add(this, &CharacterFlightSlicerController::OnSlicerDeath);
  _isSlicerWired = true;
  // DestroyFlightSlicer gives back what is taken here; the sword's visual may return earlier, when
  // the level starts following the blade.
  if (PlayerCharacter* character = _character.Get()) {
    character->SwitchCharacterAvailability(false, CharacterActivityType::All);
    character->SwitchKatanaVisualActivity(false);
  }
  SwitchTargetingInput(true);
  SwitchAimingPicture(false);
}

// Drives only the animation; whether drags are heard is up to SwitchTargetingInput.
void CharacterFlightSlicerController::SwitchTargeting(bool isTargeting) {
  PlayerCharacter* character = _character.Get();
  CharacterAnimationController* animation = character ? character->CharacterAnimationController() : nullptr;
  if (!animation) return;
  if (isTargeting) {
    animation->PlayPrepareThrowing();
  } else {
    animation->PlayBreakPreparingThrow();
  }
}

void CharacterFlightSlicerController::SwitchTargetingInput(bool isActive) {
  InputReaderBase* reader = _targetingInputReader.Get();
  // Only a real change goes further, so each handler is added once and removed once however often
  // callers repeat themselves.
  if (isActive == _isTargetingInputActive) return;
  // Returns with the flag still false, so a later call can try again once a reader is there.
  if (isActive && !reader) {
    engine::LogWarning(GetSceneObject().Name() + " has no targeting input reader; the blade cannot be aimed");
    return;
  }
  // Set before the reader is checked, so switching off clears the flag even when the reader is
  // already gone.
  _isTargetingInputActive = isActive;
  if (!reader) return;
  if (isActive) {
    reader->Initialize();
    reader->OnDrag.Add(this, &CharacterFlightSlicerController::OnTargetingDrag);
    reader->OnPointerUpEvent.Add(this, &CharacterFlightSlicerController::OnTargetingPointerUp);
    reader->OnPointerDownEvent.Add(this, &CharacterFlightSlicerController::OnTargetingPointerDown);
  } else {
    reader->Dispose();
    reader->OnDrag.Remove(this, &CharacterFlightSlicerController::OnTargetingDrag);
    reader->OnPointerUpEvent.Remove(this, &CharacterFlightSlicerController::OnTargetingPointerUp);
    reader->OnPointerDownEvent.Remove(this, &CharacterFlightSlicerController::OnTargetingPointerDown);
  }
}

void CharacterFlightSlicerController::OnTargetingPointerDown() { SwitchAimingPicture(true); }

void CharacterFlightSlicerController::OnTargetingDrag(glm::vec2 delta) {
  // The X and Y in the field names mean the drag axis, not the axis of rotation. With both speeds
  // at 0.2, a drag of (50, 10) adds 10 degrees to this root's Y angle and takes 2 degrees from the
  // other root's X angle. A missing root just leaves its axis still.
  if (engine::SceneObject* yaw = _xRotationRoot.Get()) {
    glm::vec3 euler = yaw->GetTransform().LocalEulerAngles();
    euler.y += delta.x * _xRotationSpeed;
    yaw->GetTransform().SetLocalEulerAngles(euler);
  }
  if (engine::SceneObject* pitch = _yRotationRoot.Get()) {
    glm::vec3 euler = pitch->GetTransform().LocalEulerAngles();
    euler.x -= delta.y * _yRotationSpeed;
    pitch->GetTransform().SetLocalEulerAngles(euler);
  }
}

void CharacterFlightSlicerController::OnTargetingPointerUp() {
  SwitchAimingPicture(false);
  // A release before the stage is ready only ends the dragging picture; the aim reached so far
  // stays, and a later release can launch.
  if (_isReadyToLaunch) Launch();
}

void CharacterFlightSlicerController::Launch() {
  if (ScreensManager* screens = ScreensManager::ExistingInstance()) screens->HideScreen<TargetingFlightSlicerScreen>();
  SwitchTargetingInput(false);
  PlayerCharacter* character = _character.Get();
  if (CharacterAnimationController* animation = character ? character->CharacterAnimationController() : nullptr) {
    animation->PlayThrowing();
  }
  // Launching again while a throw is pending must not subscribe a second time.
  if (!_isWaitingForThrow) EventsManager::Instance().Subscribe(AnimationEventKeys::PlayerThrow, this, false);
  _isWaitingForThrow = true;
}

void CharacterFlightSlicerController::OnEvent(const std::string& eventKey, const std::vector<std::any>& /*pars*/) {
  // The flag also turns away a throw key that arrives after the wait was called off.
  if (eventKey != AnimationEventKeys::PlayerThrow || !_isWaitingForThrow) return;
  // The wait ends before the blade is let go, so another throw key cannot release it twice.
  StopWaitingForThrow();
  ReleaseBlade();
}

void CharacterFlightSlicerController::StopWaitingForThrow() {
  if (!_isWaitingForThrow) return;
  _isWaitingForThrow = false;
  EventsManager::Instance().Unsubscribe(AnimationEventKeys::PlayerThrow, this);
}

void CharacterFlightSlicerController::ReleaseBlade() {
  ControllableFlightSlicer* slicer = _currentFlightSlicer.Get();
  if (!slicer) return;
  LevelBase* level = PlayedLevel();
  engine::Transform& blade = slicer->GetTransform();
  // Out of the hand's hierarchy, so the character's further movement no longer carries the blade
  // along.
  blade.SetParent(level ? level->IngameSpawnObjectsRoot() : nullptr, true);
  if (engine::Transform* look = LookTarget()) blade.SetRotation(look->Rotation());
  // Steering starts at once, while slicing waits for the callback below.
  slicer->SwitchControlActivity(true);
  // The stage may run the callback later, so it holds a checked reference instead of a bare this,
  // and it asks for the current blade at that moment: after DestroyFlightSlicer there is none to
  // switch on.
  const engine::Ref<CharacterFlightSlicerController> self(this);
  auto onFollowing = [self] {
    CharacterFlightSlicerController* controller = self.Get();
    if (!controller) return;
    if (ControllableFlightSlicer* flying = controller->CurrentFlightSlicer()) flying->SwitchSliceActivity(true);
    if (PlayerCharacter* character = controller->_character.Get()) character->SwitchKatanaVisualActivity(true);
  };
  FlightSlicerLevelController* stage = level ? level->FlightSlicerController() : nullptr;
  if (stage) {
    stage->StartFollowingToFlightSlicer(onFollowing);
  } else {
    engine::LogWarning("The blade was thrown with no flight-slicer stage in the level");
    // With no stage to follow the blade, the callback runs directly; otherwise the blade would fly
    // without ever cutting.
    onFollowing();
  }
}

void CharacterFlightSlicerController::OnSlicerDeath() {
  // Unwired before listeners are told, so one that answers with DestroyFlightSlicer finds this
  // part already done. The reference is kept until that call.
  DisposeSlicer();
  OnFlightSlicerDestroyed.Invoke();
}

void CharacterFlightSlicerController::DisposeSlicer() {
  ControllableFlightSlicer* slicer = _currentFlightSlicer.Get();
  if (!slicer || !_isSlicerWired) return;
  // Cleared first, so a call that leads back here from the blade's own Dispose returns at the
  // check above.
  _isSlicerWired = false;
  slicer->Dispose();
  slicer->OnDeathEvent.Remove(this, &CharacterFlightSlicerController::OnSlicerDeath);
}

void CharacterFlightSlicerController::KillSlicer() {
  if (ControllableFlightSlicer* slicer = _currentFlightSlicer.Get()) slicer->KillSlicer();
}

void CharacterFlightSlicerController::DestroyFlightSlicer(std::function<void()> callback) {
  StopWaitingForThrow();
  SwitchTargetingInput(false);
  // Has to come before the reference is reset below, since it reaches the blade through that
  // reference.
  DisposeSlicer();
  // The delayed call keeps its own reference, so a blade spawned during the delay is not the one
  // it destroys.
  engine::Ref<ControllableFlightSlicer> slicer = _currentFlightSlicer;
  _currentFlightSlicer.Reset();
  if (ControllableFlightSlicer* blade = slicer.Get()) blade->Deactivate();
  if (PlayerCharacter* character = _character.Get()) {
    character->SwitchCharacterAvailability(true, CharacterActivityType::All);
    character->SwitchKatanaVisualActivity(true);
  }
  DelayManager::Instance().StopExecuter(_destroyHandle);
  _destroyHandle = DelayManager::Instance().ExecuteInTimeUnscaled(
      DelayToDestroySlicer(),
      [slicer, callback = std::move(callback)] {
        // An empty callback is allowed. It runs before the blade's object is destroyed here.
        if (callback) callback();
        if (ControllableFlightSlicer* blade = slicer.Get()) engine::Destroy(blade->GetSceneObject());
      },
      this);
}

void CharacterFlightSlicerController::SwitchAimingPicture(bool isDragging) const {
  ScreensManager* screens = ScreensManager::ExistingInstance();
  if (auto* screen = screens ? screens->GetScreen<TargetingFlightSlicerScreen>() : nullptr) {
    screen->SwitchDraggingActivity(isDragging);
  }
}
