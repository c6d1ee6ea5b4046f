// Every shipped level builds, initialises and plays its entry jump through the
// game's own level code, without a warning.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "characters/character_base.h"
#include "characters/player_character.h"
#include "core/utils/layer_names.h"
#include "engine/physics/physics.h"
#include "engine/scene/layers.h"
#include "engine/assets/assets.h"
#include "levels/level_base.h"
#include "levels/level_start_controller.h"
#include "levels/locations_settings.h"
#include "support/log_capture.h"
#include "support/test_world.h"

namespace {

using testing_support::ScopedLogCapture;
using testing_support::TestWorld;

// Keeps whatever is not Info, so an empty result means the level ran without warnings or errors.
std::string Describe(const ScopedLogCapture& log) {
  std::string text;
  for (const auto& line : log.Lines()) {
    if (line.level != engine::LogLevel::Info) text += line.text + "\n";
  }
  return text;
}

// Works in two passes: the first world only reads the level names from the settings, then each
// level gets a world of its own, so nothing left by one level can affect the next.
TEST(ContentLevels, EveryLevelStartsAndLandsThePlayer) {
  int levels = 0;
  std::vector<std::string> names;
  {
    // This world ends with the block; only the plain strings in names are carried out of it.
    TestWorld world;
    auto locations = world.GetResources().Load<LocationsSettings>("Data/Levels/LocationsSettings");
    ASSERT_TRUE(locations);
    ASSERT_FALSE(locations->TutorialLocationInfos().empty());
    ASSERT_FALSE(locations->LocationInfos().empty());
    for (const auto* list : {&locations->TutorialLocationInfos(), &locations->LocationInfos()}) {
      for (const LocationInfo& location : *list) {
        for (const LevelInfo& info : location.LocationLevels) {
          ASSERT_TRUE(info.LevelTemplate) << location.LocationName;
          // The template's name serves twice below: as the path "Levels/" + name and as the
          // expected LevelName(), so a level's root object must be named like its file.
          names.push_back(info.LevelTemplate->Name());
        }
      }
    }
  }
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    TestWorld world;
    ScopedLogCapture log;
    // A character's kinematic bones sit inside its own capsule; like the game,
    // keep each ragdoll layer from colliding with its character layer.
    world.GetPhysics().SetLayersCollide(engine::Layers::NameToLayer(LayerNames::PlayerRagdoll),
                                        engine::Layers::NameToLayer(LayerNames::PlayerCharacter), false);
    world.GetPhysics().SetLayersCollide(engine::Layers::NameToLayer(LayerNames::EnemyRagdoll),
                                        engine::Layers::NameToLayer(LayerNames::EnemyCharacter), false);
    LevelInfo info{world.GetResources().LoadTemplate("Levels/" + name)};
    ASSERT_TRUE(info.LevelTemplate);
    engine::SceneObject& copy = engine::Instantiate(*info.LevelTemplate);
    auto* level = copy.GetComponent<LevelBase>();
    ASSERT_NE(level, nullptr);
    // Set before Initialize, so the level already knows its info while it starts up.
    level->SetCurrentLevelInfo(info);
    level->Initialize();
    world.Step(2);
    EXPECT_EQ(level->LevelName(), name);  // the analytics level key
    ASSERT_NE(level->Player(), nullptr);
    LevelStartController* start = level->StartController();
    ASSERT_NE(start, nullptr);
    const glm::vec3 startPoint = start->StartBezierSettings().Point1->GetTransform().Position();
    // Before the match starts, the player must wait at the first point of the jump curve.
    EXPECT_LT(glm::distance(level->Player()->GetTransform().Position(), startPoint), 0.01f);

    bool started = false;
    std::vector<std::pair<CharacterBase*, float>> heights;
    // Heights are taken before the jump, so the check after it compares each character with its
    // own placed position.
    for (CharacterBase* character : level->Characters()) heights.push_back({character, character->GetTransform().Position().y});
    level->StartMatch([&] { started = true; });
    // Bounds the wait: if the entry jump does not hand over within 4 seconds, started is still
    // false and the next line fails.
    world.StepRealSeconds(4.0);
    EXPECT_TRUE(started);
    const glm::vec3 landing = start->FinishPoint()->Position();
    EXPECT_LT(glm::distance(level->Player()->GetTransform().Position(), landing), 1.5f);
    // Placed characters stand on the ground: nothing fell through or was thrown off.
    for (const auto& [character, height] : heights) {
      EXPECT_TRUE(character->IsAlive()) << character->GetSceneObject().Name();
      // Works both ways: sinking by more than 0.3 fails just as being pushed up does.
      EXPECT_NEAR(character->GetTransform().Position().y, height, 0.3f) << character->GetSceneObject().Name();
    }
    // Teardown comes before the log is read, with one more frame after Destroy, so warnings raised
    // while the level is closing count too.
    level->Dispose();
    engine::Destroy(copy);
    world.Step();
    EXPECT_EQ(Describe(log), "");
    ++levels;
  }
  // Guards against a pass with nothing tested: the lists above are known to be non-empty, but
  // their locations could still hold no levels.
  EXPECT_GE(levels, 6);
}

}  // namespace
