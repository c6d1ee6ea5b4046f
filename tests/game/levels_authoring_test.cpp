// The release level set: the committed generated files are what the level
// generator makes, every listed level is there, every mechanic of the game is
// played in at least one of them, and the jumps and slides carry the player
// across their gaps onto ground.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "characters/movement/spline.h"
#include "engine/assets/instantiate.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "level_files.h"
#include "locations.h"
#include "support/test_world.h"
#include "world/triggers/jump_trigger.h"
#include "world/triggers/slip_trigger.h"

namespace {

using testing_support::TestWorld;

// A file that cannot be opened reads as an empty string, which the callers treat as missing.
// Binary mode keeps line endings as they are, so the comparison with the generator's text is exact
// to the byte.
std::string ReadResource(const std::string& path) {
  std::ifstream in(TestWorld::AssetsDir() + "/Resources/" + path + ".json", std::ios::binary);
  std::stringstream text;
  if (in) text << in.rdbuf();
  return text.str();
}

// Tutorial levels come first, then the regular ones, as copies of the entries. A level listed
// twice is kept twice, which is what lets the name test notice it.
std::vector<levels::LevelEntry> ListedLevels() {
  std::vector<levels::LevelEntry> listed;
  for (const auto* group : {&levels::TutorialLocations(), &levels::RegularLocations()}) {
    for (const levels::Location& location : *group) listed.insert(listed.end(), location.levels.begin(), location.levels.end());
  }
  return listed;
}

TEST(LevelsAuthoring, CommittedFilesAreWhatTheGeneratorMakes) {
  for (const auto& [path, text] : levels::LevelFiles()) {
    SCOPED_TRACE(path);
    // A generated file that is missing from the folder fails here as well, since it reads as empty
    // text.
    EXPECT_EQ(ReadResource(path), text) << "stale: run cutline-levels on the assets folder";
  }
}

TEST(LevelsAuthoring, EveryListedLevelIsThereUnderItsOwnName) {
  std::set<std::string> names;
  for (const levels::LevelEntry& level : ListedLevels()) {
    SCOPED_TRACE(level.name);
    // insert reports false in second when the name was already in the set.
    EXPECT_TRUE(names.insert(level.name).second) << "listed twice";
    const std::string text = ReadResource("Levels/" + level.name);
    // Ends the whole test at the first missing level; the name check below would only repeat the
    // failure.
    ASSERT_FALSE(text.empty());
    // Plain text search, so it depends on the generator's spacing: one space after the colon.
    EXPECT_NE(text.find("\"name\": \"" + level.name + "\""), std::string::npos) << "the root is named otherwise";
  }
}

TEST(LevelsAuthoring, EveryMechanicIsPlayedInSomeListedLevel) {
  struct Mechanic {
    const char* name;
    // Markers with quotes match a whole JSON string, so a type name is not found inside a longer
    // one. Markers without quotes are the start of a resource path.
    const char* marker;  // text found in a level that has it
    const char* otherMarker = nullptr;  // or this
  };
  const Mechanic mechanics[] = {
      {"katana enemy", "Prefabs/Characters/KatanaEnemy"},
      {"hostage", "Prefabs/Characters/Hostage"},
      {"bomb trigger", "\"BombTrigger\""},
      {"key card", "\"PickUpKeyCardTrigger\""},
      {"card door", "\"KeyCardDoorTrigger\""},
      {"checkpoint", "\"CheckpointTrigger\""},
      {"kill zone", "\"DeathTrigger\""},
      {"jump", "\"JumpTrigger\""},
      {"slide", "\"SlipTrigger\""},
      {"pistol gunman", "Prefabs/Characters/GunEnemy"},
      {"buckshot gunman", "Prefabs/Weapons/Buckshot"},
      {"homing gunman", "Prefabs/Weapons/HomingBullet"},
      {"bomb", "Prefabs/Traps/Bomb"},
      {"falling platform", "Prefabs/Traps/FallingPlatform"},
      {"boxing glove", "Prefabs/Traps/BoxingGlove"},
      {"pendulum", "Prefabs/Traps/Pendulum"},
      {"breakable screen", "Prefabs/Traps/BreakableScreen"},
      {"breakable crate", "Prefabs/Traps/BreakableCrate"},
      {"throwing stage", "Prefabs/Stages/VantrelArena", "\"VantrelTrigger\""},
      {"flight slicer stage", "Prefabs/Stages/FlightSlicerArena", "\"FlightSlicerLaunchTrigger\""},
      {"character slicing stage", "Prefabs/Stages/SlicingArena", "\"_characterAttackType\""},
  };
  // Read once up front, as each mechanic is then searched for in every level.
  std::vector<std::string> texts;
  for (const levels::LevelEntry& level : ListedLevels()) texts.push_back(ReadResource("Levels/" + level.name));
  for (const Mechanic& mechanic : mechanics) {
    bool found = false;
    for (const std::string& text : texts) {
      // The null check comes first because find must not be given a null pointer.
      found = found || text.find(mechanic.marker) != std::string::npos ||
              (mechanic.otherMarker && text.find(mechanic.otherMarker) != std::string::npos);
    }
    EXPECT_TRUE(found) << mechanic.name << " is in no listed level";
  }
}

// A jump or slide whose curve ends in the air, or short of its gap, drops the player.
TEST(LevelsAuthoring, JumpsAndSlidesLandOnGroundJustPastTheirGaps) {
  // Counts the curves looked at; without it the test would pass if no level had a jump or slide at
  // all.
  int checked = 0;
  for (const levels::LevelEntry& level : ListedLevels()) {
    // A new world for each level, so ground left over from another level cannot answer the ray
    // below.
    TestWorld world;
    auto levelTemplate = world.GetResources().LoadTemplate("Levels/" + level.name);
    ASSERT_TRUE(levelTemplate) << level.name;
    engine::SceneObject& copy = engine::Instantiate(*levelTemplate);
    world.Step();
    // Each curve with the trigger that starts it: the player sets off from the trigger.
    std::vector<std::pair<engine::SceneObject*, Spline*>> splines;
    for (auto* jump : copy.GetComponentsInChildren<JumpTrigger>(true)) {
      splines.emplace_back(&jump->GetSceneObject(), jump->GetSceneObject().GetComponentInChildren<Spline>(true));
    }
    for (auto* slip : copy.GetComponentsInChildren<SlipTrigger>(true)) {
      splines.emplace_back(&slip->GetSceneObject(), slip->GetSceneObject().GetComponentInChildren<Spline>(true));
    }
    for (const auto& [trigger, spline] : splines) {
      SCOPED_TRACE(level.name + "/" + trigger->Name());
      ASSERT_NE(spline, nullptr);
      // Point3 is taken as the landing. It is a reference to a scene object, so it is checked for
      // null before its position is read.
      const engine::SceneObject* last = spline->BezierData().Point3.Get();
      ASSERT_NE(last, nullptr);
      const glm::vec3 start = trigger->GetTransform().Position();
      const glm::vec3 end = last->GetTransform().Position();
      // Landings must lie between 5 and 14 units ahead along z: a trigger at z 20 needs its curve
      // to end between z 25 and 34.
      EXPECT_GT(end.z - start.z, 5.0f) << "the curve does not cross its gap";
      EXPECT_LT(end.z - start.z, 14.0f) << "the curve overshoots its landing";
      // The ray starts half a unit above the landing, so ground level with the end point is still
      // hit from above. At a length of 2 it accepts ground down to 1.5 below that point. Triggers
      // are ignored because their volumes would not hold the player up.
      EXPECT_TRUE(world.GetPhysics().RayCast(end + glm::vec3(0, 0.5f, 0), {0, -1, 0}, nullptr, 2.0f, engine::kAllLayers,
                                             engine::QueryTriggers::Ignore))
          << "no ground under the landing at z " << end.z;
      ++checked;
    }
  }
  EXPECT_GT(checked, 0);
}

}  // namespace
