#pragma once
// Bodies, guns, bullets and traps built in code for the gun and trap tests.
// Characters are built as the game's templates build them: the root carries
// the health, a kinematic body and the body collider on its character layer,
// so a bullet or a blast that touches the collider reaches the health; a
// loose dynamic bone inside shows the death push.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "characters/character_base.h"
#include "characters/health/health_component.h"
#include "characters/player_character.h"
#include "engine/assets/instantiate.h"
#include "engine/assets/template.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene.h"
#include "levels/level_base.h"
#include "support/test_world.h"
#include "weapons_figures.h"

namespace guns_fixture {

inline constexpr int kRagdollLayer = 8;
inline constexpr int kPlayerLayer = 10;
inline constexpr int kEnemyLayer = 11;

// Replaces every %KEY% in `text`.
inline std::string Fill(std::string text, const std::vector<std::pair<std::string, std::string>>& values) {
  for (const auto& [key, value] : values) {
    const std::string mark = "%" + key + "%";
    for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size())) {
      text.replace(at, mark.size(), value);
    }
  }
  return text;
}

// A character: `className` (PlayerCharacterThirdPerson, EnemyCharacter), on `layer`,
// with `extraFields` for the character component and `extraComponents` / `extraChildren`
// (each starting with a comma) appended.
inline std::string CharacterJson(const std::string& className, int characterType, int layer,
                                 const std::string& extraFields = "", const std::string& extraComponents = "",
                                 const std::string& extraChildren = "") {
  return Fill(R"({"name": "%CLASS%", "layer": %LAYER%, "components": [
      {"type": "%CLASS%", "id": 1, "fields": {"_characterType": %TYPE%,
        "_characterAnimationController": {"ref": 4}, "_centerPoint": {"ref": 10},
        "_healthComponent": {"ref": 2}, "_characterCollisionController": {"ref": 3}%FIELDS%}},
      {"type": "HealthComponent", "id": 2, "fields": {"_startHealth": 10, "_character": {"ref": 1}}},
      {"type": "CharacterCollisionController", "id": 3, "fields": {"_character": {"ref": 1}}},
      {"type": "CharacterAnimationController", "id": 4, "fields": {"_characterAnimationEventsHandler": {"ref": 5}}},
      {"type": "Rigidbody", "fields": {"isKinematic": true, "mass": 70}},
      {"type": "BoxCollider", "fields": {"center": [0, 0.9, 0], "size": [0.6, 1.8, 0.6]}},
      {"type": "CollisionEntity", "fields": {"_characterCollision": {"ref": 3}}}%COMPONENTS%],
    "children": [
      {"name": "Center", "id": 10, "transform": {"position": [0, 1, 0]}},
      {"name": "Model", "components": [{"type": "CharacterAnimationEventsHandler", "id": 5}]},
      {"name": "Bone", "layer": %RAGDOLL%, "transform": {"position": [0, 1, 0]},
       "components": [{"type": "Rigidbody", "fields": {"mass": 1, "useGravity": false}},
        {"type": "BoxCollider", "fields": {"size": [0.1, 0.1, 0.1]}}]}%CHILDREN%]})",
              {{"CLASS", className},
               {"TYPE", std::to_string(characterType)},
               {"LAYER", std::to_string(layer)},
               {"RAGDOLL", std::to_string(kRagdollLayer)},
               {"FIELDS", extraFields},
               {"COMPONENTS", extraComponents},
               {"CHILDREN", extraChildren}});
}

// A bullet of `kind` (DirectionalBullet, AutoTargetingBullet) with its own fast body.
inline std::string BulletJson(const std::string& kind, float speed, float damage, float rayLength = 0.0f,
                              bool canDamageByTrigger = true) {
  return Fill(R"({"name": "Bullet", "components": [
      {"type": "%KIND%", "fields": {"_speed": %SPEED%, "_raycastDistance": %RAY%,
        "_canDamageByTrigger": %TRIGGER%, "_damageInfo": {"Damage": %DAMAGE%, "ForceMultiplier": 3}}},
      {"type": "Rigidbody", "fields": {"mass": 0.05, "useGravity": false, "collisionDetection": 1, "constraints": 56}},
      {"type": "SphereCollider", "fields": {"radius": 0.05}}]})",
              {{"KIND", kind},
               {"SPEED", std::to_string(speed)},
               {"DAMAGE", std::to_string(damage)},
               {"RAY", std::to_string(rayLength)},
               {"TRIGGER", canDamageByTrigger ? "true" : "false"}});
}

// A level around a player standing at the origin, facing +Z, with the
// character layers set up as the game's physics settings set them.
class ArenaTest : public ::testing::Test {
 protected:
  ArenaTest() {
    engine::PhysicsWorld& physics = world.GetPhysics();
    physics.SetLayersCollide(kPlayerLayer, kRagdollLayer, false);
    physics.SetLayersCollide(kEnemyLayer, kRagdollLayer, false);
    physics.SetLayersCollide(kRagdollLayer, 0, false);
    level = weapons_figures::BuildLevel(assets, world.GetWorld(), CharacterJson("PlayerCharacterThirdPerson", 1, kPlayerLayer));
    if (PlayerCharacter* player = Player()) {
      player->GetTransform().SetPosition(glm::vec3(0.0f));
      player->GetTransform().SetRotation(glm::quat(1, 0, 0, 0));
    }
  }

  PlayerCharacter* Player() const { return level ? level->Player() : nullptr; }
  HealthComponent& PlayerHealth() const { return *Player()->HealthComponent(); }

  // A copy of `json` (a template whose references resolve through `assets`) at `position`.
  engine::SceneObject& Make(const std::string& json, glm::vec3 position = glm::vec3(0.0f),
                            glm::quat rotation = glm::quat(1, 0, 0, 0)) {
    auto parsed = engine::Template::Parse(json, {"code.json", "", &assets});
    EXPECT_NE(parsed, nullptr) << json;
    kept.push_back(parsed);
    engine::SceneObject& copy = engine::Instantiate(*parsed);
    copy.GetTransform().SetPosition(position);
    copy.GetTransform().SetRotation(rotation);
    return copy;
  }
  // A character copied from `json` at `position` and initialised.
  CharacterBase& MakeCharacter(const std::string& json, glm::vec3 position) {
    CharacterBase* character = Make(json, position).GetComponent<CharacterBase>();
    EXPECT_NE(character, nullptr);
    character->Initialize();
    return *character;
  }

  testing_support::TestWorld world;
  weapons_figures::CodeAssets assets;
  std::vector<std::shared_ptr<const engine::Template>> kept;
  LevelBase* level = nullptr;
};

}  // namespace guns_fixture
