// The shipped levels played the way a player does: the entry jump and a finger
// held on the game screen's touch area.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "characters/character_base.h"
#include "characters/player_character.h"
#include "characters/weapons/bullets/auto_targeting_bullet.h"
#include "characters/weapons/bullets/buckshot.h"
#include "characters/weapons/bullets/directional_bullet.h"
#include "characters/weapons/guns/gun_base.h"
#include "core/events/event_keys.h"
#include "core/events/events_manager.h"
#include "core/utils/layer_names.h"
#include "engine/assets/assets.h"
#include "engine/physics/physics.h"
#include "engine/scene/layers.h"
#include "levels/level_base.h"
#include "levels/level_start_controller.h"
#include "locations.h"
#include "support/test_world.h"

namespace {

using testing_support::TestWorld;

// Every level the locations settings list, hand-made and generated.
std::vector<std::string> ListedLevels() {
  std::vector<std::string> names;
  for (const auto* group : {&levels::TutorialLocations(), &levels::RegularLocations()}) {
    for (const levels::Location& location : *group) {
      for (const levels::LevelEntry& level : location.levels) names.push_back(level.name);
    }
  }
  return names;
}

// One shipped level in a fresh world.
class PlayedLevel {
 public:
  explicit PlayedLevel(const std::string& name) {
    world.GetPhysics().SetLayersCollide(engine::Layers::NameToLayer(LayerNames::PlayerRagdoll),
                                        engine::Layers::NameToLayer(LayerNames::PlayerCharacter), false);
    world.GetPhysics().SetLayersCollide(engine::Layers::NameToLayer(LayerNames::EnemyRagdoll),
                                        engine::Layers::NameToLayer(LayerNames::EnemyCharacter), false);
    // The game screen's touch area: the pointer keys follow the finger.
    world.GetInput().OnPointer.Add([](const engine::PointerEvent& e) {
      if (e.phase == engine::PointerPhase::Down) EventsManager::Instance().Send(std::string(EventKeys::GameDefaultPointerDown));
      if (e.phase == engine::PointerPhase::Up) EventsManager::Instance().Send(std::string(EventKeys::GameDefaultPointerUp));
    });
    LevelInfo info{world.GetResources().LoadTemplate("Levels/" + name)};
    if (!info.LevelTemplate) return;
    engine::SceneObject& copy = engine::Instantiate(*info.LevelTemplate);
    level = copy.GetComponent<LevelBase>();
    if (!level) return;
    level->SetCurrentLevelInfo(info);
    level->Initialize();
    world.Step(2);
  }

  bool IsPlayable() const {
    return level && level->Player() && level->CameraController() && level->StartController() &&
           level->StartController()->FinishPoint();
  }

  // Starts the match; `eachFrame` runs after every frame until the player is handed over.
  bool StartAndLand(const std::function<void()>& eachFrame = {}) {
    level->StartMatch([this] { started = true; });
    for (int frame = 0; frame < 600 && !started; ++frame) {
      world.Step();
      if (eachFrame) eachFrame();
    }
    return started;
  }

  glm::vec3 PlayerPosition() const { return level->Player()->GetTransform().Position(); }

  TestWorld world;
  LevelBase* level = nullptr;
  bool started = false;
};

TEST(ContentPlay, TheEntryJumpSetsThePlayerDownOnTheLandingPointAndItStaysThere) {
  for (const std::string& name : ListedLevels()) {
    SCOPED_TRACE(name);
    PlayedLevel played(name);
    ASSERT_TRUE(played.IsPlayable());
    ASSERT_TRUE(played.StartAndLand());
    const glm::vec3 landing = played.level->StartController()->FinishPoint()->Position();
    EXPECT_LT(glm::distance(played.PlayerPosition(), landing), 0.05f);
    played.world.StepRealSeconds(1.0);
    EXPECT_LT(glm::distance(played.PlayerPosition(), landing), 0.05f);  // no fall, no slide
  }
}

// A finger held up the screen runs the player forward on the ground; lifting it stops the run.
TEST(ContentPlay, AFingerHeldUpTheScreenRunsThePlayerForward) {
  PlayedLevel played("Tutorial_01");
  ASSERT_TRUE(played.IsPlayable());
  ASSERT_TRUE(played.StartAndLand());
  const glm::vec3 landed = played.PlayerPosition();
  engine::Input& input = played.world.GetInput();
  input.QueuePointer(engine::PointerPhase::Down, {360, 900});
  played.world.Step();
  input.QueuePointer(engine::PointerPhase::Move, {360, 800});
  played.world.StepRealSeconds(1.0);
  const glm::vec3 running = played.PlayerPosition();
  EXPECT_GT(running.z - landed.z, 4.0f);
  EXPECT_NEAR(running.x, landed.x, 0.05f);
  EXPECT_NEAR(running.y, landed.y, 0.05f);
  input.QueuePointer(engine::PointerPhase::Up, {360, 800});
  played.world.Step();
  const glm::vec3 stopped = played.PlayerPosition();
  played.world.StepRealSeconds(0.5);
  EXPECT_LT(glm::distance(played.PlayerPosition(), stopped), 0.05f);
}

// Each kind of gunman fires its own bullets: the levels swap the gun enemy's
// bullet template for buckshot or homing bullets. (Who homing bullets chase is
// the levels manager's current player, which these bare levels have not.)
TEST(ContentPlay, EachGunmanFiresTheBulletsItsLevelGivesIt) {
  struct Case {
    const char* level;
    const char* gunman;
    std::function<bool(engine::World&)> fired;
  };
  const Case cases[] = {
      {"Harbor_04", "Enemy_Gunman", [](engine::World& w) { return !w.FindObjectsOfType<DirectionalBullet>().empty(); }},
      {"Harbor_05", "Enemy_Shotgunner", [](engine::World& w) { return !w.FindObjectsOfType<Buckshot>().empty(); }},
      {"Harbor_06", "Enemy_Seeker", [](engine::World& w) { return !w.FindObjectsOfType<AutoTargetingBullet>().empty(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    PlayedLevel played(c.level);
    ASSERT_TRUE(played.IsPlayable());
    ASSERT_TRUE(played.StartAndLand());
    engine::SceneObject* gunman = played.world.GetWorld().Find(c.gunman);
    ASSERT_NE(gunman, nullptr);
    auto* gun = gunman->GetComponentInChildren<GunBase>(true);
    ASSERT_NE(gun, nullptr);
    // The gun as its enemy targeting the player has it: counting down, then cued by the animation.
    gun->SetEnabled(true);
    for (int frame = 0; frame < 180 && gun->CurrentCooldown() >= 0.0f; ++frame) played.world.Step();
    gun->SetIsWeaponReady(true);
    gun->TryFire();
    bool fired = false;
    for (int frame = 0; frame < 60 && !fired; ++frame) {
      played.world.Step();
      fired = c.fired(played.world.GetWorld());
    }
    EXPECT_TRUE(fired);
  }
}

}  // namespace
