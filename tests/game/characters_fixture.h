/*
 * Assembles complete characters from plain scene objects and hands each back as a Figure of raw
 * handles. Build works in a fixed order: child objects, the character component, its parts, the
 * references that join them, and last the layer. It calls no Initialize itself, so a test can add
 * parts or replace a reference first and then start the character. The recorders of one figure
 * append to a single CallLog owned by the test, which turns the order of calls into a list that
 * can be compared.
 */
#pragma once
// Characters for the character tests, built in code: a root with the character
// component and its parts, a centre point, a model with an animator and a
// two-bone ragdoll, and a body collider with its collision relay. Parts that
// other modules supply are recording stand-ins, so the tests see the order in
// which the character drives them. Authored fields are filled through their
// reflected names, as a template would fill them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "characters/animation/character_animation_controller.h"
#include "characters/animation/player_animation_controller.h"
#include "characters/character_base.h"
#include "characters/character_info_controller.h"
#include "characters/collision/character_collision_controller.h"
#include "characters/collision/collision_entity.h"
#include "characters/enemy_character.h"
#include "characters/health/auto_damage_controller.h"
#include "characters/health/health_component.h"
#include "characters/hostage_character.h"
#include "characters/movement/movement_controller_base.h"
#include "characters/movement/movement_controller_enemy.h"
#include "characters/player_character_third_person.h"
#include "characters/skins/character_skin_controller.h"
#include "characters/stages/character_flight_slicer_controller.h"
#include "characters/stages/character_slicing_in_air_controller.h"
#include "characters/vision/custom_enemy_vision.h"
#include "characters/vision/custom_enemy_vision_controller.h"
#include "characters/weapons/weapon_base.h"
#include "characters/weapons/weapon_controller.h"
#include "core/utils/layer_names.h"
#include "core/utils/layer_utills.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/assets/field_visitor.h"
#include "engine/physics/physics.h"
#include "engine/slicing/kit/slicer.h"
#include "support/set_field.h"
#include "support/test_world.h"

namespace characters_testing {

using testing_support::SetField;

using CallLog = std::vector<std::string>;

// Stand-ins that log what the character asks of them.
template <class Base>
class Recording : public Base {
 public:
  // Logs before calling the base, so anything the base triggers in another recorder appears after
  // this entry. Base must declare Initialize and Dispose as virtual, or the overrides do not
  // compile.
  void Initialize() override {
    if (log) log->push_back(label + ".Initialize");
    if (callBase) Base::Initialize();
  }
  // With the label "health" this adds "health.Dispose", the exact text the tests compare.
  void Dispose() override {
    if (log) log->push_back(label + ".Dispose");
    if (callBase) Base::Dispose();
  }
  // Borrowed from the test; null, the default in Build, turns logging off.
  CallLog* log = nullptr;
  std::string label;
  // When false, calls are still logged but the real Initialize and Dispose are skipped.
  bool callBase = true;
};

class RecordingMovement : public Recording<MovementControllerBase> {
 public:
  // Never reaches the base class, whatever callBase says. The prefix is fixed text and does not
  // use label.
  void SwitchActivity(bool isActive) override {
    if (log) log->push_back(std::string("movement.SwitchActivity(") + (isActive ? "true" : "false") + ")");
  }
};

// Initialize and Dispose are silent here, so a "weapon.Initialize" entry in a log comes from the
// weapon controller's recorder and not from this item.
class RecordingWeapon : public WeaponBase {
 public:
  void Initialize() override {}
  void Dispose() override {}
  // Recording does not override this call on the controller, so an entry here means the real
  // WeaponController passed the switch on to its _weapons list.
  void SwitchAvailability(bool isAvailable) override {
    if (log) log->push_back(std::string("weapon.SwitchAvailability(") + (isAvailable ? "true" : "false") + ")");
  }
  CallLog* log = nullptr;
};

// An animator controller with every parameter the character drives.
inline std::shared_ptr<engine::AnimatorController> CharacterMachine() {
  // Made afresh on each call, so figures do not share a controller.
  auto machine = std::make_shared<engine::AnimatorController>();
  using Type = engine::AnimatorParameterType;
  // Parameters are identified by name and type; one that a character newly drives needs a row here
  // as well.
  for (auto [name, type] : std::vector<std::pair<std::string, Type>>{
           {"Speed", Type::Float}, {"RotationSpeed", Type::Float}, {"Attack", Type::Bool},
           {"Targeting", Type::Bool}, {"Shot", Type::Bool}, {"GunIndex", Type::Int},
           {"Throw", Type::Trigger}, {"StartJump", Type::Trigger}, {"AirPush", Type::Trigger},
           {"JumpActivate", Type::Trigger}, {"JumpDeactivate", Type::Trigger}, {"Finish", Type::Trigger}}) {
    engine::AnimatorParameter parameter;
    parameter.name = name;
    parameter.type = type;
    machine->parameters.push_back(parameter);
  }
  // A single layer with a single state and no transitions: parameters can be set freely without
  // the animator leaving Idle.
  engine::AnimatorLayer layer;
  layer.name = "Base";
  engine::AnimatorState idle;
  idle.name = "Idle";
  layer.states.push_back(idle);
  machine->layers.push_back(layer);
  return machine;
}

// One character and handles to its parts.
struct Figure {
  // These handles own nothing and stay null until Build fills them.
  engine::SceneObject* root = nullptr;
  engine::SceneObject* center = nullptr;
  engine::SceneObject* model = nullptr;
  engine::SceneObject* body = nullptr;  // the body collider with its CollisionEntity
  // Held as the base type. A test that needs the concrete class casts back to the one it gave
  // Build.
  CharacterBase* character = nullptr;
  Recording<HealthComponent>* health = nullptr;
  CharacterAnimationController* animation = nullptr;  // a Recording<> of the built kind
  RecordingMovement* movement = nullptr;
  Recording<WeaponController>* weapon = nullptr;
  RecordingWeapon* weaponItem = nullptr;
  Recording<CharacterInfoController>* info = nullptr;
  Recording<CharacterCollisionController>* collision = nullptr;
  engine::Animator* animator = nullptr;
  engine::Ragdoll* ragdoll = nullptr;
  engine::Slicer* slicer = nullptr;
  CollisionEntity* entity = nullptr;
};

class CharactersTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  CharactersTest() {
    // Set before the first step, so that step already uses this frame length.
    world_.GetTime().SetFixedDeltaTime(kFrame);
    world_.Step();
  }

  engine::World& World() { return world_.GetWorld(); }

  // Callers pass world coordinates even for children: for a character at (0, 0, 4) Build asks for
  // its centre at (0, 1, 4), not (0, 1, 0).
  engine::SceneObject& Object(const std::string& name, glm::vec3 position, engine::Transform* parent = nullptr) {
    engine::SceneObject& o = World().CreateObject(name, parent);
    o.GetTransform().SetPosition(position);
    return o;
  }

  // A character of class C standing at `at`; its parts log into `log`.
  template <class C, class Animation = CharacterAnimationController>
  Figure Build(const std::string& name, glm::vec3 at, CallLog* log = nullptr) {
    Figure f;
    f.root = &Object(name, at);
    f.center = &Object("Center", at + glm::vec3(0, 1, 0), &f.root->GetTransform());
    f.model = &Object("Model", at, &f.root->GetTransform());
    f.animator = &f.model->AddComponent<engine::Animator>();
    f.animator->SetRuntimeAnimatorController(CharacterMachine());
    f.ragdoll = &f.model->AddComponent<engine::Ragdoll>();
    // For a character at (0, 2, 0) the bones sit at y 2.5 and 3.5. Being kinematic, they hold
    // their place and ignore forces until a test has the ragdoll simulated.
    for (float height : {0.5f, 1.5f}) {
      engine::SceneObject& bone = Object("Bone", at + glm::vec3(0, height, 0), &f.model->GetTransform());
      bone.AddComponent<engine::Rigidbody>().SetKinematic(true);
      bone.AddComponent<engine::SphereCollider>().SetRadius(0.2f);
    }
    f.body = &Object("Body", at + glm::vec3(0, 1, 0), &f.root->GetTransform());
    f.body->AddComponent<engine::Rigidbody>().SetKinematic(true);
    // Centred 1 above the feet and 1.8 tall, the box runs from 0.1 to 1.9, so it clears a floor at
    // foot level.
    f.body->AddComponent<engine::BoxCollider>().SetSize({0.6f, 1.8f, 0.4f});
    f.entity = &f.body->AddComponent<CollisionEntity>();
    f.slicer = &f.root->AddComponent<engine::Slicer>();
    f.slicer->SetBloodColour({0.2f, 0.7f, 0.1f, 1.0f});

    f.character = &f.root->AddComponent<C>();
    f.health = &Part<Recording<HealthComponent>>(f, "health", log);
    f.animation = &Part<Recording<Animation>>(f, "animation", log);
    f.movement = &Part<RecordingMovement>(f, "movement", log);
    // Movement calls are only logged, since the tests look at when they come and not at any
    // walking.
    f.movement->callBase = false;
    f.weapon = &Part<Recording<WeaponController>>(f, "weapon", log);
    // Only Initialize and Dispose are held back; the controller's other methods still run for
    // real.
    f.weapon->callBase = false;
    f.weaponItem = &f.root->AddComponent<RecordingWeapon>();
    f.weaponItem->log = log;
    f.info = &Part<Recording<CharacterInfoController>>(f, "info", log);
    f.collision = &Part<Recording<CharacterCollisionController>>(f, "collision", log);

    // The field names are plain strings the compiler does not check, so renaming a reflected field
    // means changing it here too.
    SetField(*f.health, "_character", engine::Ref<CharacterBase>(f.character));
    SetField(*f.health, "_characterSlicerSampleFast", engine::Ref<engine::Slicer>(f.slicer));
    SetField(*f.animation, "_animator", engine::Ref<engine::Animator>(f.animator));
    SetField(*f.weapon, "_character", engine::Ref<CharacterBase>(f.character));
    SetField(*f.weapon, "_weapons", std::vector<engine::Ref<WeaponBase>>{f.weaponItem});
    SetField(*f.character, "_healthComponent", engine::Ref<HealthComponent>(f.health));
    SetField(*f.character, "_characterAnimationController",
             engine::Ref<CharacterAnimationController>(f.animation));
    // A test that needs a real walk sets this field again after Build; the last value set before
    // Initialize counts.
    SetField(*f.character, "_movementController", engine::Ref<MovementControllerBase>(f.movement));
    SetField(*f.character, "_weaponController", engine::Ref<WeaponController>(f.weapon));
    SetField(*f.character, "_characterInfoController", engine::Ref<CharacterInfoController>(f.info));
    SetField(*f.character, "_characterCollisionController",
             engine::Ref<CharacterCollisionController>(f.collision));
    SetField(*f.character, "_centerPoint", engine::Ref<engine::SceneObject>(*f.center));
    // Bodies are never on "Default", the ground layer.
    LayerUtills::SetLayerRecursively(*f.root, LayerUtills::GetLayer(LayerNames::EnemyCharacter));
    return f;
  }

  // A floor on the "Default" layer whose top is at y = 0.
  engine::SceneObject& Ground(glm::vec3 at = glm::vec3(0.0f)) {
    // The box is 1 high and its centre lies half a unit below at, so the top is level with at: for
    // y = 3 the centre is at 2.5 and the top at 3.
    engine::SceneObject& ground = Object("Ground", at - glm::vec3(0, 0.5f, 0));
    ground.AddComponent<engine::BoxCollider>().SetSize({40.0f, 1.0f, 40.0f});
    return ground;
  }

  // Being a base class member, it outlives the fields of derived fixtures, which hold pointers
  // into it.
  testing_support::TestWorld world_;

 private:
  template <class P>
  P& Part(Figure& f, const std::string& label, CallLog* log) {
    // Parts all sit on the figure's root. P needs the log and label members that Recording
    // provides.
    P& part = f.root->AddComponent<P>();
    part.log = log;
    part.label = label;
    return part;
  }
};

}  // namespace characters_testing
