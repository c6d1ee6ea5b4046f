/*
 * Gives tests ready figures and a small level from JSON text, with no asset files. FigureJson
 * writes the text of a figure, and FigureFactory parses it, places a copy, collects its parts in a
 * Figure and initialises the character. For a whole level, BuildLevel stores the player, the level
 * and the locations in a CodeAssets and lets the levels manager create the level from them. The
 * paths under Test/ tie these texts together and have to match.
 */
#pragma once
// Characters, blades and triggers built in code for the weapon and trigger
// tests: a body with health, a collision relay over two body colliders, a
// ragdoll bone without gravity, and an animation controller that records the
// flags it is given; and a level around a player, built through the levels
// manager from templates written here.
#include <map>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "characters/animation/character_animation_controller.h"
#include "characters/character_base.h"
#include "characters/health/health_component.h"
#include "engine/assets/asset_source.h"
#include "engine/assets/data_asset_parser.h"
#include "engine/assets/instantiate.h"
#include "engine/assets/json_field_loader.h"
#include "engine/assets/template.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene.h"
#include "levels/level_base.h"
#include "levels/levels_manager.h"

namespace weapons_figures {

// Records the strike flag instead of driving an animator.
class AnimationSpy : public CharacterAnimationController {
  ENGINE_TYPE(AnimationSpy)

 public:
  // Writes are counted even when the flag stays the same, so a test can tell one strike from a
  // flag set again and again.
  void SetAttack(bool isAttack) override {
    isAttacking = isAttack;
    ++attackWrites;
  }

  bool isAttacking = false;
  int attackWrites = 0;
};

// Plain pointers into the copied object and its children; the Figure owns nothing, so it must not
// be used after that object is destroyed. A part taken by GetComponent is null when the JSON has
// no such component.
struct Figure {
  engine::SceneObject* root = nullptr;
  CharacterBase* character = nullptr;
  HealthComponent* health = nullptr;
  engine::Collider* body = nullptr;
  engine::Collider* head = nullptr;
  engine::Rigidbody* bone = nullptr;
  AnimationSpy* animation = nullptr;
};

// className is both the object's name and the type of its character component, so it has to name a
// CharacterBase type the engine knows. The extra texts are pasted right after the last element of
// their arrays and must start with a comma when not empty. Ids 1 to 4 and 10 are taken: extras may
// refer to them but need other ids for themselves.
inline std::string FigureJson(const std::string& className, int characterType, int attackType,
                              const std::string& extraComponents = "", const std::string& extraChildren = "") {
  // Body and Head each carry a CollisionEntity that refers to component 3, so both colliders
  // report to the same collision controller. Bone has none, so its collider is not tied to that
  // controller.
  return R"({"name": ")" + className + R"(", "components": [
      {"type": ")" + className + R"(", "id": 1, "fields": {
        "_characterType": )" + std::to_string(characterType) + R"(,
        "_characterAttackType": )" + std::to_string(attackType) + R"(,
        "_characterAnimationController": {"ref": 4}, "_centerPoint": {"ref": 10},
        "_healthComponent": {"ref": 2}, "_characterCollisionController": {"ref": 3}}},
      {"type": "HealthComponent", "id": 2, "fields": {"_startHealth": 10, "_character": {"ref": 1}}},
      {"type": "CharacterCollisionController", "id": 3, "fields": {"_character": {"ref": 1}}},
      {"type": "AnimationSpy", "id": 4})" + extraComponents + R"(],
    "children": [
      {"name": "Center", "id": 10, "transform": {"position": [0, 1, 0]}},
      {"name": "Body", "components": [{"type": "BoxCollider", "fields": {"size": [0.5, 1, 0.5]}},
        {"type": "CollisionEntity", "fields": {"_characterCollision": {"ref": 3}}}]},
      {"name": "Head", "transform": {"position": [0, 1.6, 0]},
       "components": [{"type": "BoxCollider", "fields": {"size": [0.3, 0.3, 0.3]}},
        {"type": "CollisionEntity", "fields": {"_characterCollision": {"ref": 3}}}]},
      {"name": "Bone", "transform": {"position": [0, 1, 0]},
       "components": [{"type": "Rigidbody", "fields": {"mass": 1, "useGravity": false, "drag": 0}},
        {"type": "BoxCollider", "fields": {"size": [0.1, 0.1, 0.1]}}]})" +
         extraChildren + R"(]})";
}

// Parses and copies a figure, fills in its parts and initialises it.
class FigureFactory {
 public:
  // The JSON must have children named Body, Head and Bone and a CharacterBase on the root, since
  // the results are used directly. The copy is moved into place before Initialize, so the
  // character already stands at its position when it starts up.
  Figure Make(const std::string& json, glm::vec3 position) {
    auto parsed = engine::Template::Parse(json, {"figure.json", "", nullptr});
    EXPECT_NE(parsed, nullptr);
    templates_.push_back(parsed);
    engine::SceneObject& copy = engine::Instantiate(*parsed);
    copy.GetTransform().SetPosition(position);
    Figure figure;
    figure.root = &copy;
    figure.character = copy.GetComponent<CharacterBase>();
    figure.health = copy.GetComponent<HealthComponent>();
    figure.animation = copy.GetComponent<AnimationSpy>();
    figure.body = copy.GetTransform().Find("Body")->GetSceneObject().GetComponent<engine::Collider>();
    figure.head = copy.GetTransform().Find("Head")->GetSceneObject().GetComponent<engine::Collider>();
    figure.bone = copy.GetTransform().Find("Bone")->GetSceneObject().GetComponent<engine::Rigidbody>();
    figure.character->Initialize();
    return figure;
  }

 private:
  // Shares ownership of each parsed template, so they live at least as long as the factory.
  std::vector<std::shared_ptr<const engine::Template>> templates_;
};

// Templates and assets written in the tests, by resource path.
class CodeAssets final : public engine::AssetSource {
 public:
  // Passes itself as the source along with the path, so the text can name other templates added
  // here, as the level does with its player. Adding a path again replaces the earlier entry.
  void AddTemplate(const std::string& path, const std::string& json) {
    templates_[path] = engine::Template::Parse(json, {path + ".json", path, this});
  }
  void AddAsset(const std::string& path, const std::string& json) {
    // This form of parse throws on malformed JSON, so a mistake in a test's text stops the test
    // here.
    assets_[path] = engine::ParseDataAsset(nlohmann::json::parse(json), path + ".json", path, this);
  }
  std::shared_ptr<engine::DataAsset> LoadAsset(std::string_view path, const engine::TypeInfo&) override {
    // Looked up by path alone, the requested type is not compared; an unknown path gives null. The
    // map's default ordering cannot search by string_view, hence the string made for the lookup.
    auto it = assets_.find(std::string(path));
    return it == assets_.end() ? nullptr : it->second;
  }
  std::shared_ptr<const engine::Template> LoadTemplate(std::string_view path) override {
    auto it = templates_.find(std::string(path));
    return it == templates_.end() ? nullptr : it->second;
  }

 private:
  std::map<std::string, std::shared_ptr<const engine::Template>> templates_;
  std::map<std::string, std::shared_ptr<engine::DataAsset>> assets_;
};

// The player's path has to match the one BuildLevel adds, and reference 2 is the camera controller
// on the child object.
inline const std::string kLevel = R"({"name": "TestLevel", "components": [
    {"type": "LevelThirdPerson", "fields": {"_playerTemplate": {"template": "Test/Player"},
      "_cameraController": {"ref": 2}}}],
  "children": [{"name": "Camera", "components": [{"type": "CameraController", "id": 2, "fields": {"defaultCameraType": "ThirdPersonCamera", "cameraInfos": [{"Type": "ThirdPersonCamera"}]}}]}]})";

// One location with one level, whose path again has to match BuildLevel's.
inline const std::string kLocations = R"({"type": "LocationsSettings", "fields": {"_locationInfos": [
    {"LocationName": "Test", "LocationLevels": [{"LevelTemplate": {"template": "Test/Level"}}]}]}})";


// Builds the one level of a one-location game through the levels manager, with
// `playerJson` as its player; the level has a camera controller. Null when it failed.
inline LevelBase* BuildLevel(CodeAssets& assets, engine::World& world, const std::string& playerJson) {
  // Added from the inside out: the level names the player and the locations name the level, so
  // each path is already there when a text that names it is parsed.
  assets.AddTemplate("Test/Player", playerJson);
  assets.AddTemplate("Test/Level", kLevel);
  assets.AddAsset("Test/Locations", kLocations);
  auto& manager = world.CreateObject("LevelsManager").AddComponent<LevelsManager>();
  engine::JsonFieldLoader loader("levels.json", &assets, nullptr);
  // Fills the manager's settings field by name from JSON; this has to come before CreateLevel,
  // which takes the level from these settings.
  loader.Load(nlohmann::json::parse(R"({"_currentLocationsSettings": {"asset": "Test/Locations"}})"), "fields",
              manager);
  // Both calls go through Instance(), so the manager added above has to be the one it returns.
  LevelsManager::Instance().CreateLevel();
  return LevelsManager::Instance().CurrentLevel();
}

}  // namespace weapons_figures
