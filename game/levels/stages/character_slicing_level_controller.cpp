/*
 * Runs a short swipe-to-cut window on one enemy. Activate remembers the enemy and turns the
 * camera; after that a cutting board is placed with a short delay, and input opens at once or
 * behind a tutorial screen. Drags are ray-cast into points, a release sends a blade and a trail
 * between them, and a timer started by the first press calls Deactivate. The held enemy reference
 * doubles as the active flag: late callbacks test it, and CloseWindow clears it after undoing what
 * Activate changed.
 */
#include "levels/stages/character_slicing_level_controller.h"

#include <cmath>

#include "camera/camera_controller.h"
#include "characters/character_base.h"
#include "characters/health/health_component.h"
#include "characters/player_character.h"
#include "characters/stages/character_slicing_character_controller.h"
#include "core/delay_manager.h"
#include "core/seams/screens_service.h"
#include "core/seams/seam.h"
#include "core/time_manager.h"
#include "engine/assets/field_visitor.h"
#include "engine/assets/instantiate.h"
#include "engine/core/log.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/raycast_hit.h"
#include "engine/scene/scene.h"
#include "engine/slicing/kit/knife.h"
#include "engine/slicing/kit/sliceable.h"
#include "engine/tween/transform_tweens.h"
#include "input/input_reader_base.h"
#include "levels/level_base.h"
#include "levels/stages/stage_screens.h"
#include "stages/default_slicer.h"
#include "ui/screens/tutorial_screen_show_info.h"
#include "ui/screens_manager.h"

ENGINE_DEFINE_TYPE(CharacterSlicingLevelController, engine::Component)

namespace {

CharacterSlicingCharacterController* PlayerSlicing(LevelBase* level) {
  PlayerCharacter* player = level ? level->Player() : nullptr;
  return player ? player->CharacterSlicingCharacterController() : nullptr;
}

void ShowScreen(std::string_view screen) {
  if (auto* screens = Seam<IScreensService>()) screens->ShowScreen(screen);
}

}  // namespace

void CharacterSlicingLevelController::Reflect(engine::FieldVisitor& v) {
  engine::Component::Reflect(v);
  v.Field("_level", _level);
  v.Field("_slicerTemplate", _slicerTemplate);
  v.Field("_attackTime", _attackTime);
  v.Field("_timeChangeInfo", _timeChangeInfo);
  v.Field("_cuttingBoardTemplate", _cuttingBoardTemplate);
  v.Field("_sliceFXTemplate", _sliceFXTemplate);
  v.Field("_inputReader", _inputReader);
  v.Field("_draggingLayerMask", _draggingLayerMask);
  v.Field("_cuttingBoardSpawnLayerMask", _cuttingBoardSpawnLayerMask);
  v.Field("_cameraType", _cameraType);
  v.Field("_isTutorialSlicing", _isTutorialSlicing);
  v.Field("_characterDelayBetweenSlices", _characterDelayBetweenSlices);
}

void CharacterSlicingLevelController::Dispose() {
  if (IsActive()) CloseWindow();
}

LevelBase* CharacterSlicingLevelController::Level() const {
  if (LevelBase* authored = _level.Get()) return authored;
  return GetSceneObject().GetComponentInParent<LevelBase>();
}

engine::Transform* CharacterSlicingLevelController::CameraTransform() const {
  LevelBase* level = Level();
  CameraController* rig = level ? level->CameraController() : nullptr;
  engine::Camera* camera = rig ? rig->CurrentCamera() : nullptr;
  return camera ? &camera->GetTransform() : nullptr;
}

glm::vec3 CharacterSlicingLevelController::CameraControllerPosition() const {
  LevelBase* level = Level();
  CameraController* rig = level ? level->CameraController() : nullptr;
  return rig ? rig->GetTransform().Position() : glm::vec3(0.0f);
}

void CharacterSlicingLevelController::Activate(CharacterBase& characterBase) {
  if (IsActive()) return;
  _slicingCharacter = characterBase;
  LevelBase* level = Level();
  // The player's own slicing stays off for the whole stage; CloseWindow switches it back on.
  if (auto* playerSlicing = PlayerSlicing(level)) playerSlicing->SwitchSlicingActivity(false);
  if (HealthComponent* health = characterBase.HealthComponent()) {
    // Read before it is overwritten, because CloseWindow writes this value back to the same enemy.
    _delayBetweenSlicesBefore = health->DelayBetweenSlices();
    health->SetDelayBetweenSlices(_characterDelayBetweenSlices);
  }
  _isDownButton = false;
  _startPoint.reset();
  _endPoint = glm::vec3(0.0f);

  CameraController* camera = level ? level->CameraController() : nullptr;
  if (!camera) {
    // There is no camera turn to wait for, so the next step runs directly.
    OnCameraFocused();
    return;
  }
  _prevCameraType = camera->CurrentCameraType();
  // The camera may call back after this component is gone; the Ref then yields null and nothing
  // runs.
  const engine::Ref<CharacterSlicingLevelController> self(this);
  camera->SetNewCameraInfo(_cameraType, [self] {
    if (CharacterSlicingLevelController* stage = self.Get()) stage->OnCameraFocused();
  });
  camera->SetCurrentLookTarget(characterBase.CenterPoint());
  // A type the camera does not know switches nothing and never calls back.
  if (camera->CurrentCameraType() != _cameraType) OnCameraFocused();
}

void CharacterSlicingLevelController::OnCameraFocused() {
  // The camera's callback can come after the stage was closed, when there is no enemy left to work
  // on.
  if (!IsActive()) return;
  _focusDelay = DelayManager::Instance().ExecuteInTimeUnscaled(
      kFocusDelay,
      [this] {
        // The handle is dropped first, so a later StopPending does not try to stop a delay that
        // has already fired.
        _focusDelay = {};
        PlaceCuttingBoard();
      },
      this);
  // Outside the tutorial, input opens right here, ahead of the board, which follows kFocusDelay
  // seconds later.
  if (!_isTutorialSlicing) {
    BeginWindow();
    return;
  }
  // The tutorial's own delay runs beside the board's.
  DelayManager::Instance().ExecuteInTimeUnscaled(
      kFocusDelay,
      [this] {
        // CloseWindow holds no handle for this delay and cannot stop it, so a stage that ended in
        // the meantime is caught here.
        if (!IsActive()) return;
        ScreensManager* screens = ScreensManager::ExistingInstance();
        if (!screens) {
          engine::LogWarning("No screens manager for the slicing tutorial; slicing starts at once");
          BeginWindow();
          return;
        }
        const engine::Ref<CharacterSlicingLevelController> self(this);
        const TutorialScreenShowInfo info([self] {
          // The tutorial can be dismissed after the stage has ended or been destroyed, so both are
          // checked before input opens.
          if (CharacterSlicingLevelController* stage = self.Get(); stage && stage->IsActive()) stage->BeginWindow();
        });
        screens->ShowScreen(StageScreens::CharacterSlicingTutorialScreen, &info);
      },
      this);
}

void CharacterSlicingLevelController::PlaceCuttingBoard() {
  if (!IsActive()) return;
  if (!_cuttingBoardTemplate) {
    engine::LogWarning("Character slicing '" + Name() + "' has no cutting board template; swipes hit nothing");
    return;
  }
  // The enemy's own position is the fallback when there is no camera, no physics world or no hit
  // within kBoardReach.
  glm::vec3 position = _slicingCharacter->GetTransform().Position();
  if (engine::Transform* camera = CameraTransform()) {
    engine::RaycastHit hit;
    engine::PhysicsWorld* physics = engine::PhysicsWorld::Current();
    if (physics && physics->RayCast(camera->Position(), camera->Forward(), &hit, kBoardReach, _cuttingBoardSpawnLayerMask)) {
      // The board is pulled back along the view so that it lies just in front of the surface hit:
      // a hit 4 m ahead puts it 3.99 m from the camera.
      position = hit.point - camera->Forward() * kBoardOffset;
    }
  }
  LevelBase* level = Level();
  engine::Transform* root = level ? level->IngameSpawnObjectsRoot() : nullptr;
  engine::SceneObject& board = engine::Instantiate(*_cuttingBoardTemplate, root);
  board.GetTransform().SetPosition(position);
  board.GetTransform().LookAt(CameraControllerPosition());
  _currentCuttingBoard = board;
}

void CharacterSlicingLevelController::BeginWindow() {
  // A second opening would subscribe the reader's events twice and run each handler twice per
  // event.
  if (_isWindowOpen) return;
  _isWindowOpen = true;
  ShowScreen(StageScreens::CharacterSlicingScreen);
  TimeManager::Instance().SetTimeScale(_timeChangeInfo);
  InputReaderBase* reader = _inputReader.Get();
  if (!reader) {
    engine::LogWarning("Character slicing '" + Name() + "' has no input reader; no swipe is read");
    return;
  }
  reader->Initialize();
  reader->OnDrag.Add(this, &CharacterSlicingLevelController::OnDrag);
  reader->OnPointerDownEvent.Add(this, &CharacterSlicingLevelController::OnPress);
  reader->OnPointerUpEvent.Add(this, &CharacterSlicingLevelController::OnRelease);
}

void CharacterSlicingLevelController::OnPress() {
  // Only the first press starts the timer, since _isDownButton stays true until CloseWindow. With
  // an _attackTime of 1 second, presses at 0 and 0.6 seconds share one window that ends at 1.0.
  if (!_isDownButton) {
    _windowEnd = DelayManager::Instance().ExecuteInTimeUnscaled(
        _attackTime,
        [this] {
          _windowEnd = {};
          Deactivate();
        },
        this);
  }
  _isDownButton = true;
}

void CharacterSlicingLevelController::OnDrag(glm::vec2 /*drag*/) {
  LevelBase* level = Level();
  CameraController* rig = level ? level->CameraController() : nullptr;
  engine::Camera* camera = rig ? rig->CurrentCamera() : nullptr;
  InputReaderBase* reader = _inputReader.Get();
  engine::PhysicsWorld* physics = engine::PhysicsWorld::Current();
  if (!camera || !reader || !physics) return;
  // The pointer's position is used instead of the drag delta, so each event gives a full point in
  // the world and no error adds up between events.
  const engine::Ray ray = camera->ScreenPointToRay(reader->PointerWindowPosition());
  engine::RaycastHit hit;
  // A ray that misses leaves both points as they were, so a swipe running off the board ends at
  // its last hit.
  if (!physics->RayCast(ray.origin, ray.direction, &hit, engine::kUnlimitedDistance, _draggingLayerMask)) return;
  // The first hit fixes the start and later ones move only the end: hits A, B, C give a cut from A
  // to C.
  if (!_startPoint && _isDownButton) _startPoint = hit.point;
  _endPoint = hit.point;
}

void CharacterSlicingLevelController::OnRelease() {
  if (!_isDownButton) return;
  if (_startPoint) {
    SendBlade(*_startPoint, _endPoint);
    SendTrail(*_startPoint, _endPoint);
  }
  // Without this the next swipe would start from the old point. _endPoint needs no reset, because
  // the hit that sets a new start also sets the end.
  _startPoint.reset();
}

void CharacterSlicingLevelController::SendBlade(glm::vec3 from, glm::vec3 to) {
  if (!_slicerTemplate) {
    engine::LogWarning("Character slicing '" + Name() + "' has no slicer template; the swipe cuts nothing");
    return;
  }
  LevelBase* level = Level();
  engine::Transform* root = level ? level->IngameSpawnObjectsRoot() : nullptr;
  engine::SceneObject& blade = engine::Instantiate(*_slicerTemplate, root);
  blade.GetTransform().SetPosition(from);
  blade.GetTransform().LookAt(CameraControllerPosition());
  // The swipe cuts the enemy being sliced and nobody standing by.
  const engine::Ref<CharacterBase> victim = _slicingCharacter;
  // The filter keeps its own copy of the reference: the blade lives for kBladeLifeTime and can
  // outlast the window, whose closing clears _slicingCharacter. Once the enemy is gone, the filter
  // turns down every body.
  for (engine::Knife* knife : blade.GetComponentsInChildren<engine::Knife>(true)) {
    knife->SetBodyFilter([victim](engine::Sliceable& body) {
      return victim && body.GetSceneObject().GetComponentInParent<CharacterBase>() == victim.Get();
    });
  }
  const engine::Ref<DefaultSlicer> slicer(blade.GetComponent<DefaultSlicer>());
  // The slicer is switched off on arrival, while the object itself stays until its lifetime is up.
  // The Ref covers a blade destroyed before the move ends.
  engine::TweenMove(blade.GetTransform(), to, kSwipeDuration).OnComplete([slicer] {
    if (DefaultSlicer* arrived = slicer.Get()) arrived->SwitchActivity(false);
  });
  engine::Destroy(blade, kBladeLifeTime);
}

void CharacterSlicingLevelController::SendTrail(glm::vec3 from, glm::vec3 to) {
  if (!_sliceFXTemplate) return;
  LevelBase* level = Level();
  engine::Transform* root = level ? level->IngameSpawnObjectsRoot() : nullptr;
  engine::SceneObject& trail = engine::Instantiate(*_sliceFXTemplate, root);
  trail.GetTransform().SetPosition(from);
  // A tap gives equal points, and normalising a zero vector yields NaN. At a length of 1 cm or
  // less the trail keeps the rotation it was spawned with.
  if (glm::length(to - from) > kNoPointTolerance) trail.GetTransform().SetForward(glm::normalize(to - from));
  engine::TweenMove(trail.GetTransform(), to, kSwipeDuration);
  engine::Destroy(trail, kTrailLifeTime);
}

void CharacterSlicingLevelController::Deactivate(Callback callback) {
  if (!IsActive()) return;
  // Closing comes first, so a callback that runs at once already finds the stage inactive.
  // CloseWindow leaves _prevCameraType alone, which is why it can still be used for the way back.
  CloseWindow();
  LevelBase* level = Level();
  if (CameraController* camera = level ? level->CameraController() : nullptr) {
    camera->SetNewCameraInfo(_prevCameraType, std::move(callback));
  } else if (callback) {
    callback();
  }
  ShowScreen(StageScreens::GameScreen);
}

void CharacterSlicingLevelController::CloseWindow() {
  // An end timer left running after an early close would cut the next window short.
  StopPending(_focusDelay);
  StopPending(_windowEnd);
  // The enemy may have been destroyed during the window; then there is no delay to restore, but
  // the rest of the clean-up still has to run.
  if (CharacterBase* enemy = _slicingCharacter.Get()) {
    if (HealthComponent* health = enemy->HealthComponent()) health->SetDelayBetweenSlices(_delayBetweenSlicesBefore);
  }
  if (auto* playerSlicing = PlayerSlicing(Level())) playerSlicing->SwitchSlicingActivity(true);
  // Handlers are added only in BeginWindow, so a stage closed before that, during the camera turn
  // or the tutorial, has nothing to detach.
  if (InputReaderBase* reader = _inputReader.Get(); reader && _isWindowOpen) {
    reader->Dispose();
    reader->OnDrag.Remove(this, &CharacterSlicingLevelController::OnDrag);
    reader->OnPointerDownEvent.Remove(this, &CharacterSlicingLevelController::OnPress);
    reader->OnPointerUpEvent.Remove(this, &CharacterSlicingLevelController::OnRelease);
  }
  _isWindowOpen = false;
  TimeManager::Instance().SetDefaultImmediate();
  if (engine::SceneObject* board = _currentCuttingBoard.Get()) engine::Destroy(*board);
  _currentCuttingBoard.Reset();
  // This makes IsActive false, so it has to come after the enemy's delay between slices has been
  // restored through the same reference.
  _slicingCharacter.Reset();
  _isDownButton = false;
  _startPoint.reset();
}

void CharacterSlicingLevelController::StopPending(engine::RoutineHandle& handle) {
  if (!handle) return;
  // Without a delay manager there is nothing to stop, and clearing the handle is enough.
  if (DelayManager* delays = DelayManager::ExistingInstance()) delays->StopExecuter(handle);
  handle = {};
}
