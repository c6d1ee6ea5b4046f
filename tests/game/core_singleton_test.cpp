/*
 * Checks how the three kinds of singleton come into being and how long they live: plain objects,
 * components on scene objects, and shared data assets. Instances belong to the current engine, so
 * several tests build one world in an inner scope, let it die, and look for leftovers from a
 * second. The scene kind is tried with an object already there, a template to copy, and neither.
 */
#include <gtest/gtest.h>

#include "core/local_game_state_manager.h"
#include "core/menu_state_entity.h"
#include "core/scene_singleton.h"
#include "core/scriptable_singleton.h"
#include "core/singleton.h"
#include "core/utils/curves_storage.h"
#include "support/log_capture.h"
#include "support/test_world.h"

namespace {

// Kept outside the class because it must go on counting across engines, while the instance itself
// is replaced. The test that reads it sets it back to 0 first.
int plainInitializeCount = 0;

class PlainCounter : public Singleton<PlainCounter> {
 public:
  void Initialize() override { ++plainInitializeCount; }
  int value = 0;
};

// Brings the plain singleton up only as the world dies.
class CountsOnDestroy : public engine::Component {
  ENGINE_TYPE(CountsOnDestroy)

 protected:
  // Runs during teardown, so the singleton is created when its engine is already on the way out.
  void OnDestroy() override { PlainCounter::Instance().value = 9; }
};

}  // namespace
ENGINE_DEFINE_TYPE(CountsOnDestroy, engine::Component)

// No scene object and no template carry this one: it comes up bare.
class BareSceneSingleton : public SceneSingleton<BareSceneSingleton> {
  ENGINE_TYPE(BareSceneSingleton)

 public:
  void Initialize() override {
    ++initializeCount;
    // Reaching Instance() from Initialize gets this object, not a second one.
    sameInstanceDuringInitialize = &Instance() == this;
  }
  int initializeCount = 0;
  // Would stay false if the instance were recorded only after Initialize had returned.
  bool sameInstanceDuringInitialize = false;
  int authoredValue = 5;
};
ENGINE_DEFINE_TYPE(BareSceneSingleton, engine::Component)

class BareSceneSingletonSubclass : public BareSceneSingleton {
  ENGINE_TYPE(BareSceneSingletonSubclass)
};
ENGINE_DEFINE_TYPE(BareSceneSingletonSubclass, BareSceneSingleton)

class MissingTestSettings : public ScriptableSingleton<MissingTestSettings> {
  ENGINE_TYPE(MissingTestSettings)

 public:
  float speed = 2.5f;
};
ENGINE_DEFINE_TYPE(MissingTestSettings, engine::DataAsset)

namespace {

TEST(SingletonTest, PlainSingletonIsMadeAndInitialisedOncePerEngine) {
  plainInitializeCount = 0;
  {
    testing_support::TestWorld world;
    PlainCounter::Instance().value = 7;
    PlainCounter::Instance().DummyCall();
    EXPECT_EQ(PlainCounter::Instance().value, 7);
    // Three calls to Instance() so far, but a single Initialize.
    EXPECT_EQ(plainInitializeCount, 1);
  }
  testing_support::TestWorld next;
  EXPECT_EQ(PlainCounter::Instance().value, 0);  // a new engine starts fresh
  EXPECT_EQ(plainInitializeCount, 2);
}

TEST(SingletonTest, OneFirstAskedForWhileTheWorldDiesGoesWithItsEngine) {
  {
    testing_support::TestWorld world;
    // The closing brace below destroys the world, and with it this component, which sets the
    // counter's value to 9. The next engine must read 0, not that 9.
    world.GetWorld().CreateObject("Dying").AddComponent<CountsOnDestroy>();
  }
  testing_support::TestWorld next;
  EXPECT_EQ(PlainCounter::Instance().value, 0);
}

TEST(SceneSingletonTest, MissingObjectAndTemplateGiveABareKeptObject) {
  testing_support::TestWorld world;
  testing_support::ScopedLogCapture log;

  BareSceneSingleton& made = BareSceneSingleton::Instance();

  EXPECT_EQ(&BareSceneSingleton::Instance(), &made);
  EXPECT_EQ(made.initializeCount, 1);
  EXPECT_TRUE(made.sameInstanceDuringInitialize);
  // With nothing to find or copy, the new object takes the class's name.
  EXPECT_EQ(made.GetSceneObject().Name(), "BareSceneSingleton");
  EXPECT_TRUE(made.GetSceneObject().KeptAcrossLoads());
  EXPECT_EQ(log.Lines().size(), 0u);  // silent

  // Unloading removes the scene's objects, but this one is marked as kept, so the same address
  // must come back afterwards.
  world.GetWorld().UnloadScene();
  world.Step();
  EXPECT_EQ(&BareSceneSingleton::Instance(), &made);
}

TEST(SceneSingletonTest, ExistingSceneObjectIsUsedEvenWithASubclassComponent) {
  testing_support::TestWorld world;
  engine::SceneObject& object = world.GetWorld().CreateObject("BareSceneSingleton");
  // Switched off before the component is added, so the lookup has to consider inactive objects as
  // well.
  object.SetActive(false);  // found while switched off too
  auto& authored = object.AddComponent<BareSceneSingletonSubclass>();

  EXPECT_EQ(&BareSceneSingleton::Instance(), &authored);
  EXPECT_EQ(authored.initializeCount, 1);
  // Still one object: the subclass component was accepted and no second object was made beside it.
  EXPECT_EQ(world.GetWorld().ObjectCount(), 1u);
}

TEST(SceneSingletonTest, AuthoredObjectWithoutTheComponentGetsOneAndSaysSo) {
  testing_support::TestWorld world;
  testing_support::ScopedLogCapture log;
  engine::SceneObject& object = world.GetWorld().CreateObject("BareSceneSingleton");

  // The name matches but the component is missing, so one is added to this same object and the gap
  // is logged.
  EXPECT_EQ(&BareSceneSingleton::Instance().GetSceneObject(), &object);
  EXPECT_TRUE(log.Contains("has no BareSceneSingleton"));
}

TEST(SceneSingletonTest, TemplateIsCopiedWithItsAuthoredFields) {
  testing_support::TestWorld world;
  MenuStateEntity& menu = MenuStateEntity::Instance();
  // The suffix shows that the object was copied from a template and not made bare, which would
  // give the plain class name.
  EXPECT_EQ(menu.GetSceneObject().Name(), "MenuStateEntity(Clone)");
  EXPECT_TRUE(menu.GetSceneObject().KeptAcrossLoads());
  // The authored state decides when it shows.
  GameStateManager::Instance().SetGameState(GameState::Menu);
  EXPECT_TRUE(menu.IsShown());
}

TEST(SceneSingletonTest, DestroyedInstanceIsReplacedNotLeftDangling) {
  testing_support::TestWorld world;
  testing_support::ScopedLogCapture log;
  BareSceneSingleton& first = BareSceneSingleton::Instance();
  world.GetWorld().Destroy(first.GetSceneObject());
  // Destruction is carried out during the step. From here on the first reference dangles, so the
  // checks below use only the second.
  world.Step();

  BareSceneSingleton& second = BareSceneSingleton::Instance();

  // A count of 1 means a new object with its own Initialize, not the old one started again.
  EXPECT_EQ(second.initializeCount, 1);
  EXPECT_TRUE(log.Contains("BareSceneSingleton was destroyed"));
  EXPECT_EQ(BareSceneSingleton::ExistingInstance(), &second);
}

TEST(SceneSingletonTest, EachEngineStartsWithoutInstances) {
  {
    testing_support::TestWorld world;
    BareSceneSingleton::Instance().authoredValue = 9;
  }
  testing_support::TestWorld next;
  testing_support::ScopedLogCapture log;
  // ExistingInstance() only looks and creates nothing, so it has to be asked before Instance().
  EXPECT_EQ(BareSceneSingleton::ExistingInstance(), nullptr);
  EXPECT_EQ(BareSceneSingleton::Instance().authoredValue, 5);
  // A new engine has never had an instance, so creating one is a first use and not a replacement
  // worth logging.
  EXPECT_FALSE(log.Contains("was destroyed"));
}

TEST(ScriptableSingletonTest, MissingAssetLogsTheClassAndUsesDefaults) {
  testing_support::TestWorld world;
  testing_support::ScopedLogCapture log;

  MissingTestSettings& settings = MissingTestSettings::Instance();

  EXPECT_FLOAT_EQ(settings.speed, 2.5f);
  EXPECT_EQ(&MissingTestSettings::Instance(), &settings);
  // Instance() was called twice but the line appears once: the default-valued object is kept after
  // the first failed lookup.
  EXPECT_EQ(log.CountContaining("Can't find resource of MissingTestSettings"), 1);
}

TEST(ScriptableSingletonTest, AuthoredAssetIsTheSharedLoadedOne) {
  testing_support::TestWorld world;
  testing_support::ScopedLogCapture log;
  // Comparing addresses proves that the singleton is the loaded asset itself, so both ways of
  // reaching it see the same data.
  EXPECT_EQ(&CurvesStorage::Instance(), world.GetResources().Load<CurvesStorage>("CurvesStorage").get());
  EXPECT_EQ(log.Errors(), 0);
}

}  // namespace
