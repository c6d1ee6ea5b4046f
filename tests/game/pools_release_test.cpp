// Every level copy brings its own effect sources, and every source its own
// pool: played one after another, levels must leave no pools, stored copies or
// stray effects behind.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/utils/effects_utils.h"
#include "engine/assets/instantiate.h"
#include "engine/assets/template.h"
#include "presentation/effects/effect_spawner.h"
#include "presentation/effects/effects_manager.h"
#include "presentation/pools/pool_manager.h"
#include "support/log_capture.h"
#include "support/test_world.h"

namespace {

// A level with a spark source that follows its object and an enemy whose splat
// is left where it was spawned.
constexpr const char* kLevel = R"({
  "name": "Level",
  "components": [{"type": "EffectSpawner", "fields": {"info": {"SourceEffect": {"ref": 2}, "LifeTime": 0.5}}}],
  "children": [
    {"name": "Sparks", "components": [{"type": "ParticleSystem", "id": 2}]},
    {"name": "Enemy",
     "components": [{"type": "EffectSpawner", "fields": {"info": {"SourceEffect": {"ref": 3},
                                                                   "UseSourceTransform": false, "LifeTime": 2}}}],
     "children": [{"name": "Splat", "components": [{"type": "ParticleSystem", "id": 3}]}]}]})";

class PoolsReleaseTest : public ::testing::Test {
 protected:
  engine::World& World() { return world.GetWorld(); }
  size_t ChildrenOf(const engine::Component& component) { return component.GetTransform().ChildCount(); }

  testing_support::TestWorld world;
};

TEST_F(PoolsReleaseTest, LevelsPlayedOneAfterAnotherLeaveNoPoolsBehind) {
  const auto level = engine::Template::Parse(kLevel, {"level.json", "Levels/Test", nullptr});
  ASSERT_NE(level, nullptr);
  PoolManager& pools = PoolManager::Instance();
  EffectsManager& effects = EffectsManager::Instance();
  testing_support::ScopedLogCapture log;
  for (int round = 0; round < 12; ++round) {
    SCOPED_TRACE(round);
    engine::SceneObject& copy = engine::Instantiate(*level);
    world.Step();
    engine::SceneObject& enemy = copy.GetTransform().Find("Enemy")->GetSceneObject();
    // Two sparks at once, so their pool stores two copies; one splat left in place.
    for (int i = 0; i < 2; ++i) ASSERT_NE(EffectsUtils::Spawn(copy.GetComponent<EffectSpawner>()), nullptr);
    ASSERT_NE(EffectsUtils::Spawn(enemy.GetComponent<EffectSpawner>()), nullptr);
    world.Step(40);  // the sparks are home, the splat still plays
    EXPECT_EQ(pools.PoolsCount(), 2u) << "one pool per source of this level";
    engine::Destroy(copy);
    world.Step(2);
    EXPECT_EQ(pools.PoolsCount(), 0u);
    EXPECT_EQ(ChildrenOf(pools), 0u) << "the pool objects went with their sources";
  }
  world.Step(150);  // the last splat's lifetime
  EXPECT_EQ(ChildrenOf(effects), 0u) << "saved effects of released pools are destroyed when they come home";
  for (const auto& line : log.Lines()) ADD_FAILURE() << line.text;
}

}  // namespace
