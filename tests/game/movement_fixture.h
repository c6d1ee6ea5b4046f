#pragma once
// Characters for the movement and sight tests, built in code: an enemy with a
// body, a control point, a centre point, a sight cone, a target follow and a
// patrol; a third-person player with an input reader on the default pointer
// keys. Authored fields are filled through their reflected names, as a
// template would fill them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "characters/enemy_character.h"
#include "characters/health/auto_damage_controller.h"
#include "characters/movement/movement_controller_enemy.h"
#include "characters/movement/movement_controller_third_person.h"
#include "characters/movement/yaw_angles.h"
#include "characters/player_character_third_person.h"
#include "characters/vision/custom_enemy_vision.h"
#include "characters/vision/custom_enemy_vision_controller.h"
#include "characters/vision/custom_patrol.h"
#include "core/events/event_keys.h"
#include "engine/assets/field_visitor.h"
#include "engine/physics/physics.h"
#include "input/input_reader_base.h"
#include "support/set_field.h"
#include "support/test_world.h"

namespace movement_testing {

using testing_support::SetField;

inline engine::Ref<engine::SceneObject> RefTo(engine::SceneObject& object) { return engine::Ref<engine::SceneObject>(object); }

// The fixed step matches the frame, so each frame runs one physics step.
class MovementTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  MovementTest() { Fresh(); }

  // A new world, for each case of a table.
  void Fresh() {
    world_.reset();
    world_ = std::make_unique<testing_support::TestWorld>();
    world_->GetTime().SetFixedDeltaTime(kFrame);
    world_->Step();  // the first frame has no time behind it
  }
  testing_support::TestWorld& World() { return *world_; }

  engine::SceneObject& Object(const std::string& name, glm::vec3 position, engine::Transform* parent = nullptr) {
    engine::SceneObject& o = world_->GetWorld().CreateObject(name, parent);
    o.GetTransform().SetPosition(position);
    return o;
  }
  engine::SceneObject& Wall(const std::string& name, glm::vec3 position, glm::vec3 size) {
    engine::SceneObject& o = Object(name, position);
    o.AddComponent<engine::BoxCollider>().SetSize(size);
    return o;
  }
  void Step(int frames = 1) { world_->Step(frames); }

  std::unique_ptr<testing_support::TestWorld> world_;
};

// A floating enemy body (no gravity) facing `yaw` with its control point and
// centre point as children.
struct EnemyRig {
  engine::SceneObject* root = nullptr;
  engine::SceneObject* controlPoint = nullptr;
  engine::SceneObject* centerPoint = nullptr;
  engine::Rigidbody* body = nullptr;
  engine::Collider* collider = nullptr;
  EnemyCharacter* character = nullptr;
  MovementControllerEnemy* movement = nullptr;

  engine::Transform& Control() const { return controlPoint->GetTransform(); }
  float Yaw() const { return yaw_angles::Yaw(Control().Rotation()); }
};

struct EnemySettings {
  float speed = 3.0f;
  float acceleration = 0.5f;
  float rotationVelocity = 10.0f;
  float minDistanceToTarget = 0.0f;
  float lookAroundTime = 2.0f;
  float lookAroundAngle = 45.0f;
  int lookAroundCount = 2;
  bool canMoving = true;
};

// Adds the rig; the movement controller's class is chosen by the caller so a
// test may count calls through a subclass.
template <class Movement = MovementControllerEnemy>
EnemyRig MakeEnemy(engine::World& world, glm::vec3 position, float yaw, const EnemySettings& s = {}) {
  EnemyRig rig;
  rig.root = &world.CreateObject("Enemy");
  rig.root->GetTransform().SetPosition(position);
  rig.body = &rig.root->AddComponent<engine::Rigidbody>();
  rig.body->SetUseGravity(false);
  rig.body->SetConstraints(engine::FreezeRotation);
  auto& capsule = rig.root->AddComponent<engine::CapsuleCollider>();
  capsule.SetRadius(0.3f);
  capsule.SetHeight(1.8f);
  rig.collider = &capsule;
  rig.controlPoint = &world.CreateObject("ControlPoint", &rig.root->GetTransform());
  rig.controlPoint->GetTransform().SetLocalPosition(glm::vec3(0.0f));
  rig.controlPoint->GetTransform().SetRotation(yaw_angles::AboutVertical(yaw));
  rig.centerPoint = &world.CreateObject("CenterPoint", &rig.controlPoint->GetTransform());
  rig.centerPoint->GetTransform().SetLocalPosition({0.0f, 0.9f, 0.0f});

  rig.character = &rig.root->AddComponent<EnemyCharacter>();
  Movement& movement = rig.root->AddComponent<Movement>();
  rig.movement = &movement;
  SetField(movement, "_character", engine::Ref<CharacterBase>(rig.character));
  SetField(movement, "_rigidbody", engine::Ref<engine::Rigidbody>(rig.body));
  SetField(movement, "_mainCollider", engine::Ref<engine::Collider>(rig.collider));
  SetField(movement, "_controlPoint", RefTo(*rig.controlPoint));
  SetField(movement, "_speed", s.speed);
  SetField(movement, "_acceleration", s.acceleration);
  SetField(movement, "_rotationVelocity", s.rotationVelocity);
  SetField(movement, "_minDistanceToTarget", s.minDistanceToTarget);
  SetField(movement, "_lookAroundTime", s.lookAroundTime);
  SetField(movement, "_lookAroundAngle", s.lookAroundAngle);
  SetField(movement, "_lookAroundCount", s.lookAroundCount);
  SetField(movement, "_canMoving", s.canMoving);
  SetField(*rig.character, "_movementController", engine::Ref<MovementControllerBase>(rig.movement));
  SetField(*rig.character, "_centerPoint", RefTo(*rig.centerPoint));
  SetField(*rig.character, "_characterType", CharacterType::Enemy);
  return rig;
}

// The enemy's sight: a cone object following the enemy, its controller and the
// target follow, wired as an enemy template wires them.
struct SightRig {
  engine::SceneObject* cone = nullptr;
  CustomEnemyVision* vision = nullptr;
  CustomEnemyVisionController* controller = nullptr;
  AutoDamageController* damage = nullptr;
  engine::SceneObject* alert = nullptr;
  engine::SceneObject* find = nullptr;
};

struct SightSettings {
  float fovAngle = 90.0f;
  float distanceToAttack = 10.0f;
  float minDistanceToPlayer = 1.5f;
  int precision = 60;
  float refreshRate = 0.0f;
  engine::LayerMask mask = engine::kAllLayers;
};

inline SightRig AddSight(engine::World& world, EnemyRig& enemy, const SightSettings& s = {}) {
  SightRig rig;
  rig.damage = &enemy.root->AddComponent<AutoDamageController>();
  SetField(*rig.damage, "_character", engine::Ref<EnemyCharacter>(enemy.character));
  SetField(*rig.damage, "_fovAngle", s.fovAngle);
  SetField(*rig.damage, "_distanceToAttack", s.distanceToAttack);
  SetField(*rig.damage, "_minDistanceToPlayer", s.minDistanceToPlayer);

  rig.cone = &world.CreateObject("Cone");
  rig.vision = &rig.cone->AddComponent<CustomEnemyVision>();
  SetField(*rig.vision, "_damageController", engine::Ref<AutoDamageController>(rig.damage));
  SetField(*rig.vision, "_target", RefTo(*enemy.controlPoint));
  SetField(*rig.vision, "_precision", s.precision);
  SetField(*rig.vision, "_refreshRate", s.refreshRate);
  SetField(*rig.vision, "_obstacle_mask", s.mask);
  SetField(*rig.vision, "_positionOffset", glm::vec3(0.0f, 0.5f, 0.0f));
  SetField(*rig.vision, "_patrolColor", glm::vec4(0.0f, 1.0f, 0.0f, 0.4f));
  SetField(*rig.vision, "_attackColor", glm::vec4(1.0f, 0.0f, 0.0f, 0.4f));

  rig.alert = &world.CreateObject("Alert", &enemy.root->GetTransform());
  rig.find = &world.CreateObject("Find", &enemy.root->GetTransform());
  rig.controller = &enemy.root->AddComponent<CustomEnemyVisionController>();
  SetField(*rig.controller, "_customEnemyVision", engine::Ref<CustomEnemyVision>(rig.vision));
  SetField(*rig.controller, "_enemyCharacter", engine::Ref<EnemyCharacter>(enemy.character));
  SetField(*rig.controller, "_alertObject", RefTo(*rig.alert));
  SetField(*rig.controller, "_findObject", RefTo(*rig.find));

  SetField(*enemy.character, "_autoDamageController", engine::Ref<AutoDamageController>(rig.damage));
  SetField(*enemy.character, "_customEnemyVisionController",
           engine::Ref<CustomEnemyVisionController>(rig.controller));
  return rig;
}

// What the enemy parts' owner does on level build, minus the parts of other
// modules the rig does not carry.
inline void InitializeEnemy(EnemyRig& enemy, SightRig* sight = nullptr) {
  enemy.movement->Initialize();
  if (sight) {
    sight->controller->Initialize();
    sight->damage->Initialize();
  }
}

}  // namespace movement_testing
