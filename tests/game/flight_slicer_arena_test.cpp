// The flight-slicer arena as levels carry it: a child template dropped into a
// level at a point along the run. Its trigger's targets and forward point
// resolve inside the copy, its enemies are the level's own, and running into
// it starts the stage with them, while none of them comes for the player
// standing there to aim.
#include <gtest/gtest.h>

#include <vector>

#include <glm/glm.hpp>

#include "characters/character_base.h"
#include "characters/enemy_character.h"
#include "characters/player_character.h"
#include "characters/stages/character_flight_slicer_controller.h"
#include "core/events/event_keys.h"
#include "core/events/events_manager.h"
#include "core/utils/layer_names.h"
#include "engine/assets/assets.h"
#include "engine/physics/physics.h"
#include "engine/scene/layers.h"
#include "levels/level_base.h"
#include "levels/stages/flight_slicer_level_controller.h"
#include "stages/flight_slicer_launch_trigger.h"
#include "levels/levels_manager.h"
#include "stages_fixture.h"
#include "support/test_world.h"

namespace {

using stages_testing::Json;
using testing_support::TestWorld;

constexpr const char* kLevel = "Levels/Tutorial_06";
constexpr int kArenaTargets = 3;

// The shipped level built by the levels manager, as the game builds it.
class ArenaLevel : public ::testing::Test {
 protected:
  void SetUp() override {
    world.GetPhysics().SetLayersCollide(engine::Layers::NameToLayer(LayerNames::PlayerRagdoll),
                                        engine::Layers::NameToLayer(LayerNames::PlayerCharacter), false);
    world.GetPhysics().SetLayersCollide(engine::Layers::NameToLayer(LayerNames::EnemyRagdoll),
                                        engine::Layers::NameToLayer(LayerNames::EnemyCharacter), false);
    // The game screen's touch area: the run's pointer keys follow the finger.
    world.GetInput().OnPointer.Add([](const engine::PointerEvent& e) {
      if (e.phase == engine::PointerPhase::Down) EventsManager::Instance().Send(EventKeys::GameDefaultPointerDown);
      if (e.phase == engine::PointerPhase::Up) EventsManager::Instance().Send(EventKeys::GameDefaultPointerUp);
    });
    level = stages_testing::CreateLevelThroughManager(assets, kLevel, managerTemplate);
    ASSERT_NE(level, nullptr);
    world.Step(2);
    const std::vector<FlightSlicerLaunchTrigger*> triggers =
        level->GetSceneObject().GetComponentsInChildren<FlightSlicerLaunchTrigger>();
    ASSERT_EQ(triggers.size(), 1u);
    trigger = triggers.front();
  }

  void StartAndLand() {
    bool started = false;
    level->StartMatch([&] { started = true; });
    for (int frame = 0; frame < 600 && !started; ++frame) world.Step();
    ASSERT_TRUE(started);
  }

  // A finger held up the screen until the stage takes the player, or `seconds` pass.
  void RunForward(double seconds) {
    engine::Input& input = world.GetInput();
    input.QueuePointer(engine::PointerPhase::Down, {360, 900});
    world.Step();
    input.QueuePointer(engine::PointerPhase::Move, {360, 800});
    for (int frame = 0; frame < seconds * 60 && !trigger->IsStarted(); ++frame) world.Step();
    input.QueuePointer(engine::PointerPhase::Up, {360, 800});
    world.Step();
  }

  TestWorld world;
  stages_testing::StagesAssets assets{world.GetResources()};
  std::shared_ptr<const engine::Template> managerTemplate;
  LevelBase* level = nullptr;
  FlightSlicerLaunchTrigger* trigger = nullptr;
};

TEST_F(ArenaLevel, ItsTriggerListsTheArenasOwnEnemiesBeyondIt) {
  const engine::Transform* arena = trigger->GetTransform().Parent();
  ASSERT_NE(arena, nullptr);
  const std::vector<CharacterBase*> targets = trigger->TargetEnemies();
  ASSERT_EQ(targets.size(), static_cast<size_t>(kArenaTargets));
  for (CharacterBase* target : targets) {
    EXPECT_NE(dynamic_cast<EnemyCharacter*>(target), nullptr);
    EXPECT_TRUE(target->GetTransform().IsChildOf(*arena)) << "a target outside the arena's copy";
    EXPECT_GT(target->GetTransform().Position().z, trigger->GetTransform().Position().z + 10.0f)
        << "a thrown blade needs room before the steering starts";
  }
}

TEST_F(ArenaLevel, RunningIntoItStartsTheStageAndItsEnemiesLeaveThePlayerBe) {
  ASSERT_NO_FATAL_FAILURE(StartAndLand());
  RunForward(4.0);
  ASSERT_TRUE(trigger->IsStarted()) << "the run never reached the launch trigger";
  FlightSlicerLevelController& stage = *level->FlightSlicerController();
  EXPECT_TRUE(stage.IsRunning());
  EXPECT_EQ(stage.KillCounter(), kArenaTargets);
  EXPECT_TRUE(level->Player()->CharacterFlightSlicerController()->HasSlicer()) << "the blade is in the hand";

  std::vector<glm::vec3> stood;
  for (CharacterBase* target : trigger->TargetEnemies()) stood.push_back(target->GetTransform().Position());
  const glm::vec3 player = level->Player()->GetTransform().Position();
  world.StepRealSeconds(5.0);
  EXPECT_TRUE(level->Player()->IsAlive());
  EXPECT_LT(glm::distance(level->Player()->GetTransform().Position(), player), 0.05f) << "the player stands to aim";
  const std::vector<CharacterBase*> targets = trigger->TargetEnemies();
  for (size_t i = 0; i < targets.size(); ++i) {
    EXPECT_TRUE(targets[i]->IsAlive());
    EXPECT_LT(glm::distance(targets[i]->GetTransform().Position(), stood[i]), 0.5f) << "target " << i << " moved";
  }
  EXPECT_FALSE(level->IsLevelFinished());
}

}  // namespace
