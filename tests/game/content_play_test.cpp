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
#include "core/events/event_keys.h"
#include "core/events/events_manager.h"
#include "core/utils/layer_names.h"
#include "engine/assets/assets.h"
#include "engine/physics/physics.h"
#include "engine/scene/layers.h"
#include "levels/level_base.h"
#include "levels/level_start_controller.h"
#include "support/test_world.h"

namespace {

using testing_support::TestWorld;

const char* const kLevels[] = {"Tutorial_01", "Tutorial_02", "Tutorial_03", "Harbor_01",
                               "Harbor_02",   "Harbor_03",   "Harbor_04",   "Harbor_05"};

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
  for (const char* name : kLevels) {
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

}  // namespace
