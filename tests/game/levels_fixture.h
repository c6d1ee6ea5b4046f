/*
 * Documents are built as JSON values, parsed into templates or assets, and kept by path for later
 * lookups. A test makes a LevelsWorld, adds its level templates, then adds a locations document
 * naming their paths as "Data/Locations", and only then calls MakeManager. The options structs
 * change single fields of documents that otherwise stay the same, and the paths, ids and camera
 * type names have to agree between them.
 */
#pragma once
// Small levels built in code: a level template with a start curve, a camera
// rig, a targets controller, an enemy, a hostage and key-card pickups, a player
// template, and a locations asset listing such levels. Templates and assets are
// served by path from FixtureAssets, so references between them resolve the way
// the real resource folder resolves them.
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "characters/character_base.h"
#include "characters/player_character.h"
#include "core/events/event_keys.h"
#include "core/events/events_manager.h"
#include "engine/assets/asset_source.h"
#include "engine/assets/data_asset_parser.h"
#include "engine/assets/instantiate.h"
#include "engine/assets/template.h"
#include "engine/platform/fake_analytics.h"
#include "engine/platform/fake_platform.h"
#include "levels/level_base.h"
#include "levels/levels_manager.h"
#include "levels/locations_settings.h"
#include "support/test_world.h"

namespace levels_testing {

using Json = nlohmann::json;

inline Json Vec(glm::vec3 v) { return Json::array({v.x, v.y, v.z}); }

// Templates and settings assets by resource path.
class FixtureAssets final : public engine::AssetSource {
 public:
  // Returns whatever was added under the path without looking at the requested type, and null for
  // a path that was never added.
  std::shared_ptr<engine::DataAsset> LoadAsset(std::string_view path, const engine::TypeInfo&) override {
    const auto it = assets_.find(std::string(path));
    return it == assets_.end() ? nullptr : it->second;
  }
  std::shared_ptr<const engine::Template> LoadTemplate(std::string_view path) override {
    const auto it = templates_.find(std::string(path));
    return it == templates_.end() ? nullptr : it->second;
  }

  // Adding the same path again replaces the earlier template. A document that fails to parse is
  // reported as a test failure and leaves null under its path, so later lookups behave as if it
  // were missing.
  std::shared_ptr<const engine::Template> AddTemplate(const std::string& path, const Json& document) {
    // Passing this as the source sends references inside the document back to these maps. The
    // object therefore has to stay at its address while its templates are in use.
    auto parsed = engine::Template::FromJson(document, {path + ".json", path, this});
    EXPECT_NE(parsed, nullptr) << path;
    templates_[path] = parsed;
    return parsed;
  }
  template <class T>
  std::shared_ptr<T> AddAsset(const std::string& path, const Json& document) {
    // The cast gives null when the document describes another type than T, so a wrong type fails
    // the check below just like a failed parse.
    auto parsed = std::dynamic_pointer_cast<T>(engine::ParseDataAsset(document, path + ".json", path, this));
    EXPECT_NE(parsed, nullptr) << path;
    assets_[path] = parsed;
    return parsed;
  }

 private:
  std::map<std::string, std::shared_ptr<const engine::Template>> templates_;
  std::map<std::string, std::shared_ptr<engine::DataAsset>> assets_;
};

// Where the entry curve runs.
inline constexpr glm::vec3 kPoint1{0.0f, 0.0f, 0.0f};
// Raised 4 above the two ends, which both lie at height 0, so the curve climbs and comes down
// again on its way from z 0 to z 10.
inline constexpr glm::vec3 kPoint2{2.0f, 4.0f, 5.0f};
inline constexpr glm::vec3 kPoint3{4.0f, 0.0f, 10.0f};
inline constexpr int kPathAmount = 10;
// Goes into the level document and also sets how long Land() steps, so the two stay in agreement.
inline constexpr float kJumpTime = 0.5f;  // seconds

inline Json CameraInfo(const std::string& type) {
  // nlohmann::json turns a braced list into an object when each element is a pair starting with a
  // string, and into an array otherwise. The number of braces in these documents therefore decides
  // their shape.
  return {{"Type", type}, {"PositionOffset", Vec({0, 3, -6})}, {"FollowSpeed", 60}, {"LookSpeed", 60},
          {"switchDuration", 0.1}};
}

struct LevelOptions {
  std::string levelType = "LevelThirdPerson";
  std::string playerTemplate = "Prefabs/TestPlayer";  // empty: none authored
  // Repeated types are allowed; each entry gets an object of its own.
  std::vector<std::string> keyCards;                   // one pickup trigger per entry, by type name
};

// Ids: 1 level, 10 camera controller, 12 camera, 20 start controller, 21-23 curve
// points, 30 targets controller, 40 spawn root, 50 enemy, 60 hostage.
inline Json LevelDocument(const std::string& name, const LevelOptions& options = {}) {
  // The refs name ids that are given to children further down. An id changed there has to be
  // changed here too.
  Json levelFields = {{"_cameraController", {{"ref", 10}}},
                      {"_levelStartController", {{"ref", 20}}},
                      {"_targetsController", {{"ref", 30}}},
                      {"_ingameSpawnObjectsRoot", {{"ref", 40}}}};
  // With an empty path the key is left out altogether, not written with an empty value.
  if (!options.playerTemplate.empty()) levelFields["_playerTemplate"] = {{"template", options.playerTemplate}};
  Json children = Json::array();
  // The camera infos include "FinishCamera", the default win camera of ManagerOptions. A test that
  // names another type there needs an info for it here, unless a missing one is its point.
  children.push_back({{"name", "CameraRig"},
                      {"components",
                       {{{"type", "Camera"}, {"id", 12}},
                        {{"type", "CameraController"},
                         {"id", 10},
                         {"fields",
                          {{"defaultCameraType", "Default"},
                           {"currentCamera", {{"ref", 12}}},
                           {"cameraInfos", {CameraInfo("Default"), CameraInfo("ThirdPersonCamera"),
                                            CameraInfo("FinishCamera")}}}}}}}});
  children.push_back(
      {{"name", "Start"},
       {"components",
        {{{"type", "LevelStartController"},
          {"id", 20},
          {"fields",
           {{"_level", {{"ref", 1}}},
            {"_startBezierSettings",
             {{"Point1", {{"ref", 21}}}, {"Point2", {{"ref", 22}}}, {"Point3", {{"ref", 23}}}, {"Amount", kPathAmount}}},
            {"_jumpTime", kJumpTime}}}}}},
       {"children",
        {{{"name", "Point1"}, {"id", 21}, {"transform", {{"position", Vec(kPoint1)}}}},
         {{"name", "Point2"}, {"id", 22}, {"transform", {{"position", Vec(kPoint2)}}}},
         {{"name", "Point3"}, {"id", 23}, {"transform", {{"position", Vec(kPoint3)}}}}}}});
  children.push_back({{"name", "Targets"},
                      {"components", {{{"type", "LevelTargetsController"}, {"id", 30}, {"fields", {{"_level", {{"ref", 1}}}}}}}}});
  children.push_back({{"name", "Spawned"}, {"id", 40}});
  children.push_back({{"name", "Enemy"}, {"components", {{{"type", "EnemyCharacter"}, {"id", 50}}}}});
  children.push_back({{"name", "Hostage"}, {"components", {{{"type", "HostageCharacter"}, {"id", 60}}}}});
  // These pickups carry no id because nothing in the document refers to them. Two entries give
  // objects named Card0 and Card1.
  for (size_t i = 0; i < options.keyCards.size(); ++i) {
    children.push_back({{"name", "Card" + std::to_string(i)},
                        {"components", {{{"type", "PickUpKeyCardTrigger"}, {"fields", {{"_keyCardType", options.keyCards[i]}}}}}}});
  }
  return {{"name", name},
          {"components", {{{"type", options.levelType}, {"id", 1}, {"fields", levelFields}}}},
          {"children", children}};
}

// Character and health component point at each other through ids 1 and 2. The level document also
// uses id 1; ids only need to be unique within one document.
inline Json PlayerDocument() {
  return {{"name", "TestPlayer"},
          {"components",
           {{{"type", "PlayerCharacterThirdPerson"}, {"id", 1}, {"fields", {{"_healthComponent", {{"ref", 2}}}}}},
            {{"type", "HealthComponent"}, {"id", 2}, {"fields", {{"_startHealth", 100}, {"_character", {{"ref", 1}}}}}}}}};
}

struct TestLocation {
  std::string name;
  std::vector<std::string> levels;  // template paths; an empty path authors no template
  Json fog = {{"IsFog", false}};
  glm::vec4 ambient{0.5f, 0.5f, 0.5f, 1.0f};
};

inline Json LocationDocument(const TestLocation& location) {
  // Starts as an explicit array, so a location without levels is written as [] and not as null.
  Json levels = Json::array();
  for (const std::string& path : location.levels) {
    // An empty path still adds an entry, with a null template. The levels after it keep their
    // positions, so {"A", "", "B"} has B at index 2.
    levels.push_back(path.empty() ? Json{{"LevelTemplate", nullptr}} : Json{{"LevelTemplate", {{"template", path}}}});
  }
  return {{"LocationName", location.name},
          {"EnvironmentColor", Json::array({location.ambient.r, location.ambient.g, location.ambient.b, location.ambient.a})},
          {"FogConfiguration", location.fog},
          {"LocationLevels", levels}};
}

inline Json LocationsDocument(const std::vector<TestLocation>& tutorials, const std::vector<TestLocation>& regular) {
  // Both lists start as arrays, so leaving one group empty gives an empty list instead of null.
  Json tutorialInfos = Json::array();
  for (const TestLocation& location : tutorials) tutorialInfos.push_back(LocationDocument(location));
  Json infos = Json::array();
  for (const TestLocation& location : regular) infos.push_back(LocationDocument(location));
  return {{"type", "LocationsSettings"}, {"fields", {{"_tutorialLocationInfos", tutorialInfos}, {"_locationInfos", infos}}}};
}

struct ManagerOptions {
  std::string winCameraType = "FinishCamera";
  // Real seconds do not stretch with the time scales below: at a scale of 0.25, one real second
  // holds only 0.25 s of game time.
  float durationOfWin = 1.0f;   // seconds, real time
  float durationOfLose = 1.0f;  // seconds, real time
  Json loseTimeScale = {{"TimeScale", 0.25}, {"SwitchDuration", 0}};
  Json winTimeScale = {{"TimeScale", 0.5}, {"SwitchDuration", 0}};
};

// A test world with the fixture's player template and a levels manager in the
// scene reading the "Data/Locations" asset the test adds first.
class LevelsWorld {
 public:
  LevelsWorld() {
    world.Step();  // the first frame of a world has no delta
    // Registered under the path that LevelOptions names by default, so a level made with default
    // options finds its player.
    assets.AddTemplate("Prefabs/TestPlayer", PlayerDocument());
  }

  // "Data/Locations" must already have been added to assets, since the manager's document refers
  // to it by path. Options left at their defaults give the win and lose settings above.
  LevelsManager& MakeManager(const ManagerOptions& options = {}) {
    const Json document = {
        {"name", "LevelsManager"},
        {"components",
         {{{"type", "LevelsManager"},
           {"fields",
            {{"_currentLocationsSettings", {{"asset", "Data/Locations"}}},
             {"_loseTimeScale", options.loseTimeScale},
             {"_durationOfLose", options.durationOfLose},
             {"_winTimeScale", options.winTimeScale},
             {"_durationOfWin", options.durationOfWin},
             {"_winCameraType", options.winCameraType}}}}}}};
    // Kept in a member, so the template lives on after this call together with the manager made
    // from it.
    managerTemplate = engine::Template::FromJson(document, {"LevelsManager.json", "Prefabs/LevelsManager", &assets});
    // Named as a scene's own object is, so Instance() finds it.
    engine::Instantiate(*managerTemplate).SetName("LevelsManager");
    // Looks the manager up instead of returning the object just made, so it depends on the
    // renaming above having happened.
    return LevelsManager::Instance();
  }

  // Lands the player: the landing animation's two bus keys.
  void Land() {
    // With a jump of 0.5 s this is 30 frames plus 2 spare ones, so the jump is over before the
    // landing keys go out.
    world.Step(static_cast<int>(kJumpTime * 60.0f) + 2);
    // Sent in the order in which the animation reaches them: the landing first, then its end. Both
    // go out without a step between them.
    EventsManager::Instance().Send(EventKeys::PlayerAnimationLanding);
    EventsManager::Instance().Send(EventKeys::PlayerAnimationLandingEnd);
  }

  engine::FakeAnalytics& Analytics() { return world.GetPlatform().analytics; }

  testing_support::TestWorld world;
  FixtureAssets assets;
  std::shared_ptr<const engine::Template> managerTemplate;
};

}  // namespace levels_testing
