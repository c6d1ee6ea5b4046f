#pragma once
// A level built in code around the special stages: the real player and enemy
// figures and the stage prefabs from the resource folder, a ground to tap on,
// a camera rig with the stage cameras, the throwing and slicing controllers
// with their input readers, a throwing trigger and a door behind it. Screens
// are recorded by class name instead of shown. The touch areas are stood in
// for by sending their bus keys from the pointer events, as the interface does.
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "camera/camera_controller.h"
#include "characters/character_base.h"
#include "characters/player_character.h"
#include "core/events/event_keys.h"
#include "core/events/events_manager.h"
#include "core/physics_settings.h"
#include "core/seams/screens_service.h"
#include "engine/assets/asset_source.h"
#include "engine/assets/data_asset_parser.h"
#include "engine/assets/instantiate.h"
#include "engine/assets/template.h"
#include "engine/platform/input.h"
#include "engine/render/camera.h"
#include "levels/level_base.h"
#include "levels/levels_manager.h"
#include "characters/stages/vantrel_player.h"
#include "levels/stages/character_slicing_level_controller.h"
#include "levels/stages/minigame_door_trigger.h"
#include "levels/stages/vantrel_level_controller.h"
#include "levels/stages/vantrel_trigger.h"
#include "support/set_field.h"
#include "support/test_world.h"

namespace stages_testing {

using Json = nlohmann::json;

inline Json Vec(glm::vec3 v) { return Json::array({v.x, v.y, v.z}); }

inline Json ReadResource(const std::string& path) {
  std::ifstream in(testing_support::TestWorld::AssetsDir() + "/Resources/" + path + ".json");
  EXPECT_TRUE(in) << path;
  std::stringstream text;
  text << in.rdbuf();
  return Json::parse(text.str());
}

// Code templates and assets by path; everything else from the resource folder.
class StagesAssets final : public engine::AssetSource {
 public:
  explicit StagesAssets(engine::Resources& resources) : resources_(resources) {}

  std::shared_ptr<engine::DataAsset> LoadAsset(std::string_view path, const engine::TypeInfo& type) override {
    const auto it = assets_.find(std::string(path));
    return it != assets_.end() ? it->second : resources_.LoadAsset(path, type);
  }
  std::shared_ptr<const engine::Template> LoadTemplate(std::string_view path) override {
    const auto it = templates_.find(std::string(path));
    return it != templates_.end() ? it->second : resources_.LoadTemplate(path);
  }
  void AddTemplate(const std::string& path, const Json& document) {
    templates_[path] = engine::Template::FromJson(document, {path + ".json", path, this});
    EXPECT_NE(templates_[path], nullptr) << path;
  }
  void AddAsset(const std::string& path, const Json& document) {
    assets_[path] = engine::ParseDataAsset(document, path + ".json", path, this);
    EXPECT_NE(assets_[path], nullptr) << path;
  }

 private:
  engine::Resources& resources_;
  std::map<std::string, std::shared_ptr<const engine::Template>> templates_;
  std::map<std::string, std::shared_ptr<engine::DataAsset>> assets_;
};

// The level built by a levels manager whose one location holds `levelTemplate`,
// as the game builds it; the caller keeps the manager's template alive.
inline LevelBase* CreateLevelThroughManager(StagesAssets& assets, const std::string& levelTemplate,
                                            std::shared_ptr<const engine::Template>& managerTemplate) {
  assets.AddAsset("Test/Locations",
                  {{"type", "LocationsSettings"},
                   {"fields", {{"_locationInfos", {{{"LocationName", "Test"},
                                                     {"LocationLevels", {{{"LevelTemplate", {{"template", levelTemplate}}}}}}}}}}}});
  const Json manager = {{"name", "LevelsManager"},
                        {"components", {{{"type", "LevelsManager"},
                                         {"fields", {{"_currentLocationsSettings", {{"asset", "Test/Locations"}}}}}}}}};
  managerTemplate = engine::Template::FromJson(manager, {"LevelsManager.json", "Prefabs/LevelsManager", &assets});
  engine::Instantiate(*managerTemplate).SetName("LevelsManager");
  LevelsManager::Instance().CreateLevel();
  return LevelsManager::Instance().CurrentLevel();
}

class ScreensRecorder final : public IScreensService {
 public:
  void ShowScreen(std::string_view screen) override { shown.emplace_back(screen); }
  void ShowPopup(std::string_view) override {}
  void HidePopup(std::string_view) override {}
  std::string Last() const { return shown.empty() ? "" : shown.back(); }

  std::vector<std::string> shown;
};

inline constexpr float kSwitchDuration = 0.1f;      // seconds, every stage camera
inline constexpr float kAttackTime = 1.0f;          // seconds of real time, the slicing window
inline constexpr float kRaycastDistance = 40.0f;    // metres, a tap's reach
inline constexpr float kStageDelayBetweenSlices = 0.05f;  // seconds
inline constexpr int kSlicingLayer = 14;

inline Json CameraInfo(const std::string& type) {
  return {{"Type", type}, {"PositionOffset", Vec({0, 3, -6})}, {"FollowSpeed", 60}, {"LookSpeed", 60},
          {"switchDuration", kSwitchDuration}};
}

inline Json Reader(const std::string& name, int id, std::string_view down, std::string_view up) {
  return {{"name", name},
          {"components", {{{"type", "InputReaderBase"}, {"id", id},
                           {"fields", {{"_downEventKey", std::string(down)}, {"_upEventKey", std::string(up)}}}}}}};
}

// What every stage level here starts with: the camera rig (10, its camera 12)
// with its table of cameras, the targets (30), the spawn root (40) and the ground.
inline Json StageLevelChildren(Json cameras) {
  Json children = Json::array();
  children.push_back({{"name", "CameraRig"},
                      {"components",
                       {{{"type", "Camera"}, {"id", 12}},
                        {{"type", "CameraController"},
                         {"id", 10},
                         {"fields",
                          {{"defaultCameraType", "Default"}, {"currentCamera", {{"ref", 12}}}, {"cameraInfos", cameras}}}}}}});
  children.push_back({{"name", "Targets"},
                      {"components", {{{"type", "LevelTargetsController"}, {"id", 30}, {"fields", {{"_level", {{"ref", 1}}}}}}}}});
  children.push_back({{"name", "Spawned"}, {"id", 40}});
  children.push_back({{"name", "Ground"},
                      {"transform", {{"position", Vec({0, -0.5f, 0})}}},
                      {"components", {{{"type", "BoxCollider"}, {"fields", {{"size", Vec({80, 1, 80})}}}}}}});
  return children;
}

// Ids: 1 level, 10 rig, 12 camera, 30 targets, 40 spawn root, 70 throwing
// stage, 71 its reader, 80 slicing stage, 81 its reader, 90 trigger, 91 its
// forward point, 95 door, 96 door's blocking collider.
inline Json LevelDocument(bool isTutorialSlicing) {
  Json children = StageLevelChildren({CameraInfo("Default"), CameraInfo("ThirdPersonCamera"), CameraInfo("VantrelTargeting"),
                                      CameraInfo("CharacterSlicingCamera")});
  children.push_back(
      {{"name", "Throwing"},
       {"components",
        {{{"type", "VantrelLevelController"},
          {"id", 70},
          {"fields",
           {{"_level", {{"ref", 1}}},
            {"_defaultInputReader", {{"ref", 71}}},
            {"_vantrelPlayerTemplate", {{"template", "Prefabs/Stages/VantrelPlayer"}}},
            {"_raycastDistance", kRaycastDistance}}}}}},
       {"children", {Reader("ThrowingReader", 71, EventKeys::GameVantrelDown, EventKeys::GameVantrelUp)}}});
  children.push_back(
      {{"name", "Slicing"},
       {"components",
        {{{"type", "CharacterSlicingLevelController"},
          {"id", 80},
          {"fields",
           {{"_level", {{"ref", 1}}},
            {"_inputReader", {{"ref", 81}}},
            {"_slicerTemplate", {{"template", "Prefabs/Stages/SwipeSlicer"}}},
            {"_cuttingBoardTemplate", {{"template", "Prefabs/Stages/CuttingBoard"}}},
            {"_sliceFXTemplate", {{"template", "Prefabs/Stages/SliceTrail"}}},
            {"_attackTime", kAttackTime},
            {"_timeChangeInfo", {{"TimeScale", 0.25}, {"SwitchDuration", 0}}},
            {"_cameraType", "CharacterSlicingCamera"},
            {"_isTutorialSlicing", isTutorialSlicing},
            {"_characterDelayBetweenSlices", kStageDelayBetweenSlices}}}}}},
       {"children", {Reader("SlicingReader", 81, EventKeys::GameCharacterSlicingPointerDown,
                            EventKeys::GameCharacterSlicingPointerUp)}}});
  children.push_back({{"name", "ThrowingTrigger"},
                      {"transform", {{"position", Vec({0, 0, 1})}}},
                      {"components",
                       {{{"type", "BoxCollider"}, {"fields", {{"isTrigger", true}, {"size", Vec({2, 2, 1})}}}},
                        {{"type", "VantrelTrigger"}, {"id", 90}, {"fields", {{"_forwardPoint", {{"ref", 91}}}}}}}},
                      {"children", {{{"name", "Forward"}, {"id", 91}}}}});
  children.push_back({{"name", "StageDoor"},
                      {"transform", {{"position", Vec({0, 0, 14})}}},
                      {"components",
                       {{{"type", "BoxCollider"}, {"id", 96}, {"fields", {{"size", Vec({4, 3, 0.5f})}}}},
                        {{"type", "MinigameDoorTrigger"},
                         {"id", 95},
                         {"fields", {{"_trigger", {{"ref", 90}}}, {"_collidersForDisableInSuccess", {{{"ref", 96}}}}}}}}}});
  return {{"name", "StagesLevel"},
          {"components",
           {{{"type", "LevelThirdPerson"},
             {"id", 1},
             {"fields",
              {{"_cameraController", {{"ref", 10}}},
               {"_targetsController", {{"ref", 30}}},
               {"_ingameSpawnObjectsRoot", {{"ref", 40}}},
               {"_vantrelLevelController", {{"ref", 70}}},
               {"_characterSlicingLevelController", {{"ref", 80}}},
               {"_playerTemplate", {{"template", "Prefabs/Characters/PlayerThirdPerson"}}}}}}}},
          {"children", children}};
}

// A trigger's enemy list is authored; tests author it through the same reflection.
inline void SetTargets(MinigameTrigger& trigger, const std::vector<CharacterBase*>& enemies) {
  testing_support::SetField(trigger, "_targetEnemies",
                            std::vector<engine::Ref<CharacterBase>>(enemies.begin(), enemies.end()));
}

class StagesWorld {
 public:
  explicit StagesWorld(bool isTutorialSlicing = false) {
    world.Step();  // the first frame of a world has no delta
    // The game's physics settings: a body never pushes its own ragdoll.
    if (auto settings = world.GetResources().Load<PhysicsSettings>("Data/PhysicsSettings")) settings->Apply();
    world.GetEngine().SetService<IScreensService>(&screens);
    world.GetInput().OnPointer.Add([this](const engine::PointerEvent& e) { SendTouchArea(e); });
    assets.AddTemplate("Test/Level", LevelDocument(isTutorialSlicing));
    Json slicingEnemy = ReadResource("Prefabs/Characters/KatanaEnemy");
    for (Json& component : slicingEnemy["components"]) {
      if (component["type"] == "EnemyCharacter") component["fields"]["_characterAttackType"] = 1;
    }
    assets.AddTemplate("Test/SlicingEnemy", slicingEnemy);
    level = CreateLevelThroughManager(assets, "Test/Level", managerTemplate);
    world.Step(2);
  }
  ~StagesWorld() {
    // The recorder dies before the world; nothing may reach it from the teardown.
    world.GetEngine().SetService<IScreensService>(nullptr);
  }

  engine::SceneObject& Spawn(const std::string& path, glm::vec3 at) {
    engine::SceneObject& object = engine::Instantiate(*assets.LoadTemplate(path));
    object.GetTransform().SetPosition(at);
    if (auto* character = object.GetComponent<CharacterBase>()) character->Initialize();
    return object;
  }
  CharacterBase& Enemy(glm::vec3 at) { return *Spawn("Prefabs/Characters/KatanaEnemy", at).GetComponent<CharacterBase>(); }
  CharacterBase& SlicingEnemy(glm::vec3 at) { return *Spawn("Test/SlicingEnemy", at).GetComponent<CharacterBase>(); }

  VantrelLevelController& Throwing() { return *level->VantrelLevelController(); }
  CharacterSlicingLevelController& Slicing() { return *level->CharacterSlicingLevelController(); }
  CameraController& Camera() { return *level->CameraController(); }
  VantrelTrigger& Trigger() { return *level->GetSceneObject().GetComponentInChildren<VantrelTrigger>(); }
  MinigameDoorTrigger& Door() { return *level->GetSceneObject().GetComponentInChildren<MinigameDoorTrigger>(); }
  PlayerCharacter& Player() { return *level->Player(); }
  // The player runs into the throwing trigger with these enemies listed.
  void EnterThrowing(const std::vector<CharacterBase*>& enemies) {
    SetTargets(Trigger(), enemies);
    Touch(Trigger());
  }
  // The player's body enters the trigger, as the player's contact step reports it.
  void Touch(TriggerBase& trigger) {
    trigger.Trigger(Player());
    trigger.PlayerTrigger();
  }

  // Where a world point shows on the screen now, in window pixels.
  glm::vec2 ScreenOf(glm::vec3 worldPoint) {
    const glm::vec3 screen = Camera().CurrentCamera()->WorldToScreenPoint(worldPoint);
    return {screen.x, screen.y};
  }
  void Pointer(engine::PointerPhase phase, glm::vec2 at) { world.GetInput().QueuePointer(phase, at); }
  void Tap(glm::vec2 at) {
    Pointer(engine::PointerPhase::Down, at);
    world.Step();
    Pointer(engine::PointerPhase::Up, at);
    world.Step();
  }
  // Down at `from`, a straight move to `to` over `frames` frames, up there.
  void Swipe(glm::vec2 from, glm::vec2 to, int frames = 6) {
    Pointer(engine::PointerPhase::Down, from);
    world.Step();
    for (int i = 1; i <= frames; ++i) {
      Pointer(engine::PointerPhase::Move, glm::mix(from, to, static_cast<float>(i) / static_cast<float>(frames)));
      world.Step();
    }
    Pointer(engine::PointerPhase::Up, to);
    world.Step();
  }

  testing_support::TestWorld world;
  StagesAssets assets{world.GetResources()};
  ScreensRecorder screens;
  std::shared_ptr<const engine::Template> managerTemplate;
  LevelBase* level = nullptr;
  // Which touch area the finger is on: the throwing stage's or the slicing one's.
  std::string_view touchDown = EventKeys::GameVantrelDown;
  std::string_view touchUp = EventKeys::GameVantrelUp;

 private:
  void SendTouchArea(const engine::PointerEvent& e) {
    if (e.phase == engine::PointerPhase::Down) EventsManager::Instance().Send(touchDown);
    if (e.phase == engine::PointerPhase::Up) EventsManager::Instance().Send(touchUp);
  }
};

}  // namespace stages_testing
