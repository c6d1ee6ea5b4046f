/*
 * Swaps the player for a thrower, points the camera at it and turns taps into throws. Initialize
 * makes the inactive thrower; Prepare moves it to the player, sends the enemies towards it and
 * asks for the camera switch. OnCameraSwitched then hides the player, shows the thrower and turns
 * the input on, after which each pointer release goes through ShotPoint to Fire. The thrower's
 * OnKilled loses the stage, while a win brings the player back.
 */
#include "levels/stages/vantrel_level_controller.h"

#include "camera/camera_controller.h"
#include "camera/camera_types.h"
#include "characters/character_base.h"
#include "characters/movement/movement_controller_enemy.h"
#include "characters/vision/custom_patrol.h"
#include "characters/player_character.h"
#include "characters/stages/vantrel_player.h"
#include "core/seams/screens_service.h"
#include "core/seams/seam.h"
#include "engine/assets/field_visitor.h"
#include "engine/assets/instantiate.h"
#include "engine/core/log.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/raycast_hit.h"
#include "engine/scene/scene.h"
#include "input/input_reader_base.h"
#include "levels/level_base.h"
#include "levels/stages/stage_screens.h"

ENGINE_DEFINE_TYPE(VantrelLevelController, MiniGameLevelController)

void VantrelLevelController::Reflect(engine::FieldVisitor& v) {
  MiniGameLevelController::Reflect(v);
  v.Field("_vantrelPlayerTemplate", _vantrelPlayerTemplate);
  v.Field("_raycastDistance", _raycastDistance);
  v.Field("_raycastMask", _raycastMask);
}

::VantrelPlayer* VantrelLevelController::VantrelPlayer() const { return _vantrelPlayer.Get(); }

void VantrelLevelController::Initialize() {
  MiniGameLevelController::Initialize();
  // A level without a throwing stage needs no thrower; Prepare tells when one is missing.
  if (!_vantrelPlayerTemplate) return;
  engine::Transform* root = _level ? _level->IngameSpawnObjectsRoot() : nullptr;
  engine::SceneObject& copy = engine::Instantiate(*_vantrelPlayerTemplate, root);
  auto* thrower = copy.GetComponent<::VantrelPlayer>();
  if (!thrower) {
    engine::LogWarning("Thrower template " + _vantrelPlayerTemplate->Name() + " has no VantrelPlayer");
    // A template without the component leaves no stray object in the level; _vantrelPlayer stays
    // null.
    engine::Destroy(copy);
    return;
  }
  _vantrelPlayer = thrower;
  thrower->SetActive(false);
  thrower->OnKilled.Add(this, &VantrelLevelController::OnThrowerKilled);
}

void VantrelLevelController::Dispose() {
  MiniGameLevelController::Dispose();
  if (::VantrelPlayer* thrower = _vantrelPlayer.Get()) {
    thrower->OnKilled.Remove(this, &VantrelLevelController::OnThrowerKilled);
  }
}

void VantrelLevelController::Prepare(const std::vector<CharacterBase*>& targets) {
  // The base must run first: it sets the running state that OnCameraSwitched checks, and that
  // method can be reached before this call returns.
  MiniGameLevelController::Prepare(targets);
  ::VantrelPlayer* thrower = _vantrelPlayer.Get();
  // The kill count is already running at this point, so killing the targets still wins the stage;
  // only the camera, the enemies' goal and the input are left untouched.
  if (!thrower) {
    engine::LogWarning("Throwing stage '" + Name() + "' started without a thrower");
    return;
  }
  PlayerCharacter* player = _level ? _level->Player() : nullptr;
  if (player) thrower->GetTransform().SetPosition(player->GetTransform().Position());
  ::CameraController* camera = CameraController();
  if (camera) camera->SetCurrentTarget(thrower->CameraPoint());
  // This walks the list as given, so dead enemies are redirected too and only null entries are
  // skipped. An enemy with another kind of movement controller keeps its own goal.
  for (CharacterBase* target : targets) {
    if (!target) continue;
    if (auto* movement = dynamic_cast<MovementControllerEnemy*>(target->MovementController())) {
      movement->SetCurrentTarget(&thrower->GetTransform());
    }
    // A patrol would send the enemy on to its next point after its wait.
    if (auto* patrol = target->GetSceneObject().GetComponent<CustomPatrol>()) patrol->SetEnabled(false);
  }
  // Without a camera there is no switch to wait for, so play opens at once.
  if (!camera) {
    OnCameraSwitched();
    return;
  }
  // The callbacks hold a Ref instead of a bare pointer because they may run after this controller
  // is destroyed; Get() then gives null and they do nothing.
  const engine::Ref<VantrelLevelController> self(this);
  camera->SetNewCameraInfo(
      CameraTypes::VantrelTargeting,
      [self] {
        if (VantrelLevelController* stage = self.Get()) stage->OnCameraSwitched();
      },
      [self] {
        // The rig and the thrower are fetched anew, as either may have gone since the switch was
        // asked for.
        VantrelLevelController* stage = self.Get();
        ::CameraController* rig = stage ? stage->CameraController() : nullptr;
        ::VantrelPlayer* setupThrower = stage ? stage->VantrelPlayer() : nullptr;
        if (!rig || !setupThrower) return;
        rig->SetUseTargetForwardForPosition(true);
        rig->SetCurrentLookTarget(setupThrower->CameraPoint());
        rig->SetUseLookForward(true);
      });
  // A type the camera does not know switches nothing and never calls back.
  if (camera->CurrentCameraType() != CameraTypes::VantrelTargeting) OnCameraSwitched();
}

void VantrelLevelController::OnCameraSwitched() {
  // A stage already over (no living target) keeps the player as it is.
  if (!IsRunning()) return;
  if (PlayerCharacter* player = _level ? _level->Player() : nullptr) player->GetSceneObject().SetActive(false);
  if (::VantrelPlayer* thrower = _vantrelPlayer.Get()) thrower->SetActive(true);
  SwitchInputReaderActivity(true);
  if (auto* screens = Seam<IScreensService>()) screens->ShowScreen(StageScreens::VantrelScreen);
}

void VantrelLevelController::CompleteMinigame() {
  // The base raises OnCompletedEvent before the lines below run, so its listeners cannot count on
  // the player being active again yet.
  MiniGameLevelController::CompleteMinigame();
  if (::VantrelPlayer* thrower = _vantrelPlayer.Get()) thrower->SetActive(false);
  if (PlayerCharacter* player = _level ? _level->Player() : nullptr) player->GetSceneObject().SetActive(true);
}

glm::vec3 VantrelLevelController::ShotPoint(glm::vec2 windowPoint) const {
  ::CameraController* rig = CameraController();
  engine::Camera* camera = rig ? rig->CurrentCamera() : nullptr;
  // The main camera stands in when there is no rig or the rig has no camera. With no camera at all
  // the result is the world origin.
  if (!camera) camera = engine::Camera::Main();
  if (!camera) return glm::vec3(0.0f);
  const engine::Ray ray = camera->ScreenPointToRay(windowPoint);
  engine::RaycastHit hit;
  engine::PhysicsWorld* physics = engine::PhysicsWorld::Current();
  // Trigger volumes are ignored, so an invisible zone between camera and enemy does not catch the
  // throw.
  if (physics && physics->RayCast(ray.origin, ray.direction, &hit, _raycastDistance, _raycastMask,
                                  engine::QueryTriggers::Ignore)) {
    return hit.point;
  }
  // A miss still gives a point to throw at: with the default reach of 100, a ray from (0, 2, 0)
  // along (0, 0, 1) ends at (0, 2, 100).
  return ray.GetPoint(_raycastDistance);
}

void VantrelLevelController::InputReaderOnOnPointerUpEvent() {
  MiniGameLevelController::InputReaderOnOnPointerUpEvent();
  ::VantrelPlayer* thrower = _vantrelPlayer.Get();
  InputReaderBase* reader = DefaultInputReader();
  if (!thrower || !reader) return;
  // The position is read at release, so dragging before letting go moves the aim.
  thrower->Fire(ShotPoint(reader->PointerWindowPosition()));
}
