#pragma once
// A level built in code around the flight-slicer stage: the real player figure
// with its aiming rig (a yaw root, a pitch root and the look target, with the
// targeting reader) and the real blade prefab, a ground, a camera rig with the
// stage's cameras and the stage controller with its reader. Screens are
// recorded by class name; the touch areas are stood in for by sending the bus
// keys of the screen last shown, as its touch area does.
#include <string>
#include <utility>
#include <vector>

#include "characters/stages/character_flight_slicer_controller.h"
#include "engine/physics/box_collider.h"
#include "input/input_reader_base.h"
#include "levels/stages/flight_slicer_level_controller.h"
#include "stages/controllable_flight_slicer.h"
#include "stages/flight_slicer_launch_trigger.h"
#include "stages_fixture.h"

namespace flight_testing {

using stages_testing::Json;
using stages_testing::Vec;

inline constexpr float kSwitchDuration = 0.1f;  // seconds, every stage camera
inline constexpr float kKickOffset = 2.0f;      // metres
inline constexpr float kKickTime = 0.3f;        // seconds, real time
inline constexpr float kKickChangeTime = 0.1f;  // seconds, real time
inline constexpr float kAimSpeed = 0.2f;        // degrees per pixel

inline Json CameraInfo(const std::string& type) {
  return {{"Type", type}, {"PositionOffset", Vec({0, 2, -5})}, {"FollowSpeed", 60}, {"LookSpeed", 60},
          {"switchDuration", kSwitchDuration}};
}

// The figure's player, its aim turned at a known rate.
inline Json PlayerDocument() {
  Json player = stages_testing::ReadResource("Prefabs/Characters/PlayerThirdPerson");
  for (Json& component : player["components"]) {
    if (component["type"] != "CharacterFlightSlicerController") continue;
    component["fields"]["_xRotationSpeed"] = kAimSpeed;
    component["fields"]["_yRotationSpeed"] = kAimSpeed;
  }
  return player;
}

// Ids: 1 level, 10 rig, 12 camera, 30 targets, 40 spawn root, 60 stage, 61 its reader, 90 trigger.
inline Json LevelDocument(bool isTutorial) {
  Json children = stages_testing::StageLevelChildren(
      {CameraInfo("Default"), CameraInfo("ThirdPersonCamera"), CameraInfo("FlightSlicerPreTargetingCamera"),
       CameraInfo("FlightSlicerTargetingCamera"), CameraInfo("FlightSlicerCamera")});
  children.push_back(
      {{"name", "FlightSlicer"},
       {"components",
        {{{"type", "FlightSlicerLevelController"},
          {"id", 60},
          {"fields",
           {{"_level", {{"ref", 1}}},
            {"_defaultInputReader", {{"ref", 61}}},
            {"_isTutorial", isTutorial},
            {"_killEnemyCameraOffset", kKickOffset},
            {"_killEnemycameraOffsetTime", kKickTime},
            {"_killEnemyCameraChangeOffsetTime", kKickChangeTime}}}}}},
       {"children", {stages_testing::Reader("FlightReader", 61, EventKeys::GameCharacterPreFirePointerDown,
                                            EventKeys::GameCharacterPreFirePointerUp)}}});
  children.push_back({{"name", "FlightTrigger"},
                      {"transform", {{"position", Vec({0, 0, 1})}}},
                      {"components",
                       {{{"type", "BoxCollider"}, {"fields", {{"isTrigger", true}, {"size", Vec({2, 2, 1})}}}},
                        {{"type", "FlightSlicerLaunchTrigger"}, {"id", 90}, {"fields", {{"_forwardPoint", {{"ref", 91}}}}}}}},
                      {"children", {{{"name", "Forward"}, {"id", 91}}}}});
  return {{"name", "FlightLevel"},
          {"components",
           {{{"type", "LevelThirdPerson"},
             {"id", 1},
             {"fields",
              {{"_cameraController", {{"ref", 10}}},
               {"_targetsController", {{"ref", 30}}},
               {"_ingameSpawnObjectsRoot", {{"ref", 40}}},
               {"_flightSlicerController", {{"ref", 60}}},
               {"_playerTemplate", {{"template", "Test/Player"}}}}}}}},
          {"children", children}};
}

class FlightWorld {
 public:
  explicit FlightWorld(bool isTutorial = false) {
    world.Step();  // the first frame of a world has no delta
    if (auto settings = world.GetResources().Load<PhysicsSettings>("Data/PhysicsSettings")) settings->Apply();
    world.GetEngine().SetService<IScreensService>(&screens);
    world.GetInput().OnPointer.Add([this](const engine::PointerEvent& e) { SendTouchArea(e); });
    assets.AddTemplate("Test/Player", PlayerDocument());
    assets.AddTemplate("Test/Level", LevelDocument(isTutorial));
    level = stages_testing::CreateLevelThroughManager(assets, "Test/Level", managerTemplate);
    level->OnLevelFinished.Add([this](bool isWin) { results.push_back(isWin); });
    world.Step(2);
  }
  ~FlightWorld() { world.GetEngine().SetService<IScreensService>(nullptr); }

  CharacterBase& Enemy(glm::vec3 at) {
    engine::SceneObject& object = engine::Instantiate(*assets.LoadTemplate("Prefabs/Characters/KatanaEnemy"));
    object.GetTransform().SetPosition(at);
    auto* enemy = object.GetComponent<CharacterBase>();
    enemy->Initialize();
    return *enemy;
  }
  engine::SceneObject& Wall(glm::vec3 at) {
    engine::SceneObject& wall = world.GetWorld().CreateObject("Wall");
    wall.GetTransform().SetPosition(at);
    wall.AddComponent<engine::BoxCollider>().SetSize({20, 6, 1});
    return wall;
  }

  FlightSlicerLevelController& Stage() { return *level->FlightSlicerController(); }
  PlayerCharacter& Player() { return *level->Player(); }
  CharacterFlightSlicerController& Slicer() { return *Player().CharacterFlightSlicerController(); }
  ControllableFlightSlicer* Blade() { return Slicer().CurrentFlightSlicer(); }
  CameraController& Camera() { return *level->CameraController(); }
  engine::Transform& PlayerPart(const std::string& path) { return *Player().GetTransform().Find(path); }
  InputReaderBase& TargetingReader() {
    return *PlayerPart("CenterPoint/AimYaw").GetSceneObject().GetComponent<InputReaderBase>();
  }
  FlightSlicerLaunchTrigger& Trigger() {
    return *level->GetSceneObject().GetComponentInChildren<FlightSlicerLaunchTrigger>();
  }
  float TimeScale() { return world.GetTime().TimeScale(); }

  // The player runs into the stage trigger with these enemies listed.
  void EnterStage(const std::vector<CharacterBase*>& enemies) {
    stages_testing::SetTargets(Trigger(), enemies);
    Trigger().Trigger(Player());
    Trigger().PlayerTrigger();
  }
  void Pointer(engine::PointerPhase phase, glm::vec2 at) {
    world.GetInput().QueuePointer(phase, at);
    world.Step();
  }
  // Steps until the condition holds; false after `frames` frames.
  template <class Condition>
  bool StepUntil(Condition condition, int frames) {
    for (int i = 0; i < frames; ++i) {
      if (condition()) return true;
      world.Step();
    }
    return condition();
  }
  // Press, hold until the blade is ready, drag by `drag` pixels, let go: the blade is thrown.
  void AimAndThrow(glm::vec2 drag = {0, 0}) {
    Pointer(engine::PointerPhase::Down, kCentre);
    StepUntil([this] { return Slicer().IsReadyToLaunch(); }, 60);
    if (drag != glm::vec2(0.0f)) Pointer(engine::PointerPhase::Move, kCentre + drag);
    Pointer(engine::PointerPhase::Up, kCentre + drag);
  }
  bool IsFlying() {
    ControllableFlightSlicer* blade = Blade();
    return blade && blade->IsActive();
  }

  static constexpr glm::vec2 kCentre{360, 800};

  testing_support::TestWorld world;
  stages_testing::StagesAssets assets{world.GetResources()};
  stages_testing::ScreensRecorder screens;
  std::shared_ptr<const engine::Template> managerTemplate;
  LevelBase* level = nullptr;
  std::vector<bool> results;

 private:
  void SendTouchArea(const engine::PointerEvent& e) {
    std::vector<std::pair<std::string_view, std::string_view>> keys;
    if (screens.Last() == "TargetingFlightSlicerScreen") {
      keys = {{EventKeys::GameCharacterPreFirePointerDown, EventKeys::GameCharacterPreFirePointerUp},
              {EventKeys::GameCharacterTargetingPointerDown, EventKeys::GameCharacterTargetingPointerUp}};
    } else if (screens.Last() == "FlightSlicerScreen") {
      keys = {{EventKeys::GameFlightPointerDown, EventKeys::GameFlightPointerUp}};
    }
    for (const auto& [down, up] : keys) {
      if (e.phase == engine::PointerPhase::Down) EventsManager::Instance().Send(down);
      if (e.phase == engine::PointerPhase::Up) EventsManager::Instance().Send(up);
    }
  }
};

}  // namespace flight_testing
