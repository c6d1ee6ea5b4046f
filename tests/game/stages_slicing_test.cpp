// Character slicing in a built level: the player's katana strikes a Slicing
// enemy, the camera turns to it, and swipes of the finger across the screen
// cut it in slow time until the window closes; slicing in the air leaves no
// bus subscription behind the player.
#include <vector>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "characters/health/health_component.h"
#include "characters/stages/character_slicing_in_air_controller.h"
#include "characters/weapons/player_katana_weapon.h"
#include "engine/slicing/kit/slicer.h"
#include "stages/default_slicer.h"
#include "engine/ui/ui_system.h"
#include "ui/screens_manager.h"
#include "stages_fixture.h"
#include "support/log_capture.h"
#include "support/set_field.h"

namespace {

using stages_testing::StagesWorld;

// Each test starts with a strike that calls the katana's contact handler, then waits for the
// window and swipes in screen space. The slicing reference is bound from the fixture, so the
// fixture has to be declared before it.
class SlicingStageTest : public ::testing::Test {
 protected:
  // The slicing keys become the fixture's touch keys before any swipe is made, since the
  // controller under test listens for its presses on the bus.
  SlicingStageTest() {
    fixture.touchDown = EventKeys::GameCharacterSlicingPointerDown;
    fixture.touchUp = EventKeys::GameCharacterSlicingPointerUp;
  }

  // The player's katana touches the enemy's chest, as the physics contact reports it.
  void Strike(CharacterBase& enemy) {
    auto* katana = fixture.Player().GetSceneObject().GetComponentInChildren<PlayerKatanaWeapon>(true);
    ASSERT_NE(katana, nullptr);
    // The chest is found by its full path in the enemy's hierarchy, so renaming any bone or node
    // on the way makes the lookup return null and the assertion below fail. Calling the handler
    // with its collider needs no attack animation and no physics step.
    engine::Transform* chest = enemy.GetTransform().Find("CenterPoint/Model/Rig/Hips/Spine/Chest");
    ASSERT_NE(chest, nullptr);
    katana->OnTriggerEnter(*chest->GetSceneObject().GetComponent<engine::Collider>());
  }
  // Until the window is open and the cutting board is in place.
  void FocusAndPlaceBoard() {
    // The window and the board do not arrive on the same frame, so the loop waits for both, at
    // most 60 frames. The two assertions after it tell which one was missing.
    for (int i = 0; i < 60 && !(slicing.IsWindowOpen() && slicing.CurrentCuttingBoard()); ++i) fixture.world.Step();
    ASSERT_TRUE(slicing.IsWindowOpen());
    ASSERT_NE(slicing.CurrentCuttingBoard(), nullptr);
  }
  // A swipe straight across the enemy's chest, as the screen shows it.
  void SwipeAcross(CharacterBase& enemy) {
    // The swipe runs 0.9 metres to either side along world X, slightly above the centre point. Its
    // ends are projected through the camera as it stands now, so the camera has to have turned to
    // the enemy first.
    const glm::vec3 chest = enemy.CenterPoint()->Position() + glm::vec3(0, 0.3f, 0);
    fixture.Swipe(fixture.ScreenOf(chest + glm::vec3(-0.9f, 0, 0)), fixture.ScreenOf(chest + glm::vec3(0.9f, 0, 0)));
  }
  // Counts blades when the flag is true and trails when it is false. Blades are known by their
  // component and trails by the start of their name; just the direct children of the spawn root
  // are looked at.
  size_t Spawned(bool blades) {
    size_t count = 0;
    engine::Transform& root = *fixture.level->IngameSpawnObjectsRoot();
    for (size_t i = 0; i < root.ChildCount(); ++i) {
      const bool isBlade = root.GetChild(i).GetSceneObject().GetComponent<DefaultSlicer>() != nullptr;
      const bool isTrail = root.GetChild(i).GetSceneObject().Name().starts_with("SliceTrail");
      count += (blades ? isBlade : isTrail) ? 1 : 0;
    }
    return count;
  }
  // A depth-first search that tests the root itself before its children and returns the first
  // match, or null. It does not look at whether an object is active, which the tests rely on to
  // find the katanas while they are hidden.
  static engine::SceneObject* FindIn(engine::Transform& root, const std::string& name) {
    if (root.GetSceneObject().Name() == name) return &root.GetSceneObject();
    for (size_t i = 0; i < root.ChildCount(); ++i) {
      if (engine::SceneObject* found = FindIn(root.GetChild(i), name)) return found;
    }
    return nullptr;
  }
  // Returns a reference, so ASSERT cannot be used here. A missing katana is recorded as a failure
  // and the player's own object is returned in its place, which lets the test run on without a
  // null dereference.
  engine::SceneObject& Katana(const std::string& name) {
    engine::SceneObject* katana = FindIn(fixture.Player().GetTransform(), name);
    if (katana) return *katana;
    ADD_FAILURE() << "no " << name << " on the player";
    return fixture.Player().GetSceneObject();
  }
  static int Cuts(CharacterBase& enemy) { return enemy.GetSceneObject().GetComponent<engine::Slicer>()->CutCount(); }
  float TimeScale() { return fixture.world.GetTime().TimeScale(); }

  StagesWorld fixture;
  CharacterSlicingLevelController& slicing = fixture.Slicing();
};

TEST_F(SlicingStageTest, AStruckEnemyIsCutBySwipesUntilTheWindowCloses) {
  CharacterBase& enemy = fixture.SlicingEnemy({0, 0, 3});
  // The stage puts its own delay on the enemy for as long as it slices, so the enemy's value is
  // kept here and compared again once the window has closed.
  const float ownDelay = enemy.HealthComponent()->DelayBetweenSlices();
  Strike(enemy);
  ASSERT_TRUE(slicing.IsActive());
  EXPECT_EQ(slicing.SlicingCharacter(), &enemy);
  EXPECT_EQ(fixture.Camera().CurrentCameraType(), "CharacterSlicingCamera");
  EXPECT_FLOAT_EQ(enemy.HealthComponent()->DelayBetweenSlices(), stages_testing::kStageDelayBetweenSlices);
  FocusAndPlaceBoard();
  EXPECT_FALSE(Katana("KatanaRight").ActiveInHierarchy()) << "the player's sword is hidden while it slices";
  EXPECT_FALSE(Katana("KatanaLeft").ActiveInHierarchy());
  EXPECT_EQ(fixture.screens.Last(), "CharacterSlicingScreen");
  EXPECT_FLOAT_EQ(TimeScale(), 0.25f);
  ASSERT_EQ(Cuts(enemy), 0);

  SwipeAcross(enemy);
  EXPECT_EQ(Spawned(true), 1u);
  EXPECT_EQ(Spawned(false), 1u);
  // At a quarter of normal speed these 30 frames are about an eighth of a second of game time,
  // enough for the blade to reach the enemy.
  fixture.world.Step(30);
  EXPECT_GE(Cuts(enemy), 1) << "the swipe's blade cut the enemy";
  EXPECT_FALSE(enemy.IsAlive());

  // The enemy is already dead, and the window stays open all the same: its end depends on time,
  // not on the kill, so a further swipe still makes a blade.
  SwipeAcross(enemy);
  EXPECT_EQ(Spawned(true), 2u) << "each release makes one blade";

  // The window ends in real time from the first press, however slow the game runs.
  fixture.world.StepRealSeconds(stages_testing::kAttackTime);
  // The time from the first press already includes both swipes, so stepping one more full attack
  // time is certain to pass the end. Everything the strike changed has to be back: time scale,
  // camera, screen, delay and the katanas.
  EXPECT_FALSE(slicing.IsActive());
  EXPECT_FLOAT_EQ(TimeScale(), 1.0f);
  EXPECT_EQ(fixture.Camera().CurrentCameraType(), "Default") << "back to the camera before the slicing";
  EXPECT_EQ(fixture.screens.Last(), "GameScreen");
  EXPECT_EQ(slicing.CurrentCuttingBoard(), nullptr);
  EXPECT_FLOAT_EQ(enemy.HealthComponent()->DelayBetweenSlices(), ownDelay);
  EXPECT_TRUE(Katana("KatanaRight").ActiveInHierarchy()) << "and shown again afterwards";
  // With the time scale back at 1, 130 frames are a little over two seconds, just past the
  // lifetime of the blades and trails.
  fixture.world.Step(130);
  EXPECT_EQ(Spawned(true), 0u) << "blades go two seconds after their release";
  EXPECT_EQ(Spawned(false), 0u);
}

TEST_F(SlicingStageTest, TheWindowWaitsForTheFirstPress) {
  CharacterBase& enemy = fixture.SlicingEnemy({0, 0, 3});
  Strike(enemy);
  FocusAndPlaceBoard();
  // Three times the window's length passes without a touch. If the countdown began at opening
  // instead of at the first press, the window would be closed by now.
  fixture.world.StepRealSeconds(3.0 * stages_testing::kAttackTime);
  EXPECT_TRUE(slicing.IsWindowOpen());
}

TEST_F(SlicingStageTest, AReleaseWithoutARecordedStartCutsNothing) {
  CharacterBase& enemy = fixture.SlicingEnemy({0, 0, 3});
  Strike(enemy);
  // The window opens a moment before the board is placed: this swipe's rays hit nothing.
  for (int i = 0; i < 60 && !slicing.IsWindowOpen(); ++i) fixture.world.Step();
  ASSERT_TRUE(slicing.IsWindowOpen());
  // The test depends on this gap between opening and placing the board. Without a board the press
  // has nothing to hit, no start point is recorded, and the release therefore has no line to cut
  // along.
  ASSERT_EQ(slicing.CurrentCuttingBoard(), nullptr);
  const glm::vec3 chest = enemy.CenterPoint()->Position();
  fixture.Swipe(fixture.ScreenOf(chest + glm::vec3(-0.9f, 0, 0)), fixture.ScreenOf(chest + glm::vec3(0.9f, 0, 0)), 2);
  EXPECT_FALSE(slicing.StartPoint().has_value());
  EXPECT_EQ(Spawned(true), 0u);
  // Gives a blade made by mistake the time to reach the enemy, so that zero cuts means more than a
  // check made too early.
  fixture.world.Step(30);
  EXPECT_EQ(Cuts(enemy), 0);
  EXPECT_TRUE(enemy.IsAlive());
}

TEST_F(SlicingStageTest, TheLevelsDisposeClosesAnOpenWindow) {
  CharacterBase& enemy = fixture.SlicingEnemy({0, 0, 3});
  const float ownDelay = enemy.HealthComponent()->DelayBetweenSlices();
  Strike(enemy);
  FocusAndPlaceBoard();
  ASSERT_FLOAT_EQ(TimeScale(), 0.25f);
  // The level goes away in the middle of a slicing, with time slowed and the enemy's delay
  // replaced. Both outlive the window unless they are put back, and the bus keeps a handler until
  // it is removed.
  fixture.level->Dispose();
  EXPECT_FALSE(slicing.IsActive());
  EXPECT_FLOAT_EQ(TimeScale(), 1.0f);
  EXPECT_FLOAT_EQ(enemy.HealthComponent()->DelayBetweenSlices(), ownDelay);
  EXPECT_EQ(EventsManager::Instance().HandlersCount(EventKeys::GameCharacterSlicingPointerDown), 0u);
  SwipeAcross(enemy);
  EXPECT_EQ(Spawned(true), 0u);
}

TEST_F(SlicingStageTest, AStrikeDuringASlicingIsIgnored) {
  CharacterBase& first = fixture.SlicingEnemy({0, 0, 3});
  CharacterBase& second = fixture.SlicingEnemy({1, 0, 3});
  Strike(first);
  // Activates the controller directly, because a second strike might be turned down by the katana
  // before it got this far. The first enemy must remain the one being sliced.
  slicing.Activate(second);
  EXPECT_EQ(slicing.SlicingCharacter(), &first);
}

// A stage dropped into a level as part of a template cannot name the level: it takes the one it sits in.
TEST_F(SlicingStageTest, AStageWithoutItsLevelUsesTheLevelItIsPlacedIn) {
  // The reference is cleared after the level has been built, so the stage has to find its level by
  // itself when the strike comes. The board's parent, checked below, shows that it found this
  // level's spawn root.
  testing_support::SetField(slicing, "_level", engine::Ref<LevelBase>());
  CharacterBase& enemy = fixture.SlicingEnemy({0, 0, 3});
  Strike(enemy);
  EXPECT_EQ(fixture.Camera().CurrentCameraType(), "CharacterSlicingCamera");
  FocusAndPlaceBoard();
  EXPECT_EQ(slicing.CurrentCuttingBoard()->GetTransform().Parent(), fixture.level->IngameSpawnObjectsRoot());
  SwipeAcross(enemy);
  EXPECT_EQ(Spawned(true), 1u);
  fixture.world.Step(30);
  EXPECT_FALSE(enemy.IsAlive());
}

TEST_F(SlicingStageTest, ASlicingCameraTheRigLacksStillOpensTheWindow) {
  testing_support::SetField(slicing, "_cameraType", std::string("NoSuchCamera"));
  CharacterBase& enemy = fixture.SlicingEnemy({0, 0, 3});
  // The capture has to exist before the strike, since the strike is what asks for the missing
  // camera. A count of exactly 1 also rules out a message repeated on each frame of the wait.
  testing_support::ScopedLogCapture log;
  Strike(enemy);
  FocusAndPlaceBoard();
  EXPECT_EQ(log.CountContaining("NoSuchCamera"), 1);
}

TEST(SlicingTutorialTest, SlowTimeAndSwipesStartOnlyWhenTheTutorialCallsBack) {
  StagesWorld fixture(true);
  // This test looks at the real screens manager, because the tutorial goes on when the close
  // button of an actual screen is tapped.
  ScreensManager& screens = ScreensManager::Instance();
  fixture.world.Step();
  CharacterBase& enemy = fixture.SlicingEnemy({0, 0, 3});
  CharacterSlicingLevelController& slicing = fixture.Slicing();
  auto* katana = fixture.Player().GetSceneObject().GetComponentInChildren<PlayerKatanaWeapon>(true);
  katana->OnTriggerEnter(*enemy.GetTransform().Find("CenterPoint/Model/Rig/Hips/Spine/Chest")->GetSceneObject().GetComponent<engine::Collider>());
  fixture.world.StepRealSeconds(0.5);
  ASSERT_NE(screens.CurrentScreen(), nullptr);
  EXPECT_EQ(screens.CurrentScreen()->Type().name, "CharacterSlicingTutorialScreen");
  EXPECT_FALSE(slicing.IsWindowOpen());
  // With no handler on the key, a swipe made while the tutorial is showing cannot reach the
  // slicing.
  EXPECT_EQ(EventsManager::Instance().HandlersCount(EventKeys::GameCharacterSlicingPointerDown), 0u);

  engine::SceneObject* close = fixture.world.GetUi().Find("CharacterSlicingTutorialScreen/SafeArea/CloseButton").object;
  ASSERT_NE(close, nullptr);
  // If the button has no centre on the screen, the tap goes to (-1, -1) and misses, so the test
  // then fails at the closed window and not on an empty optional.
  fixture.Tap(fixture.world.GetUi().CenterOf(*close).value_or(glm::vec2(-1.0f)));
  EXPECT_TRUE(slicing.IsWindowOpen());
  EXPECT_FLOAT_EQ(fixture.world.GetTime().TimeScale(), 0.25f);
}

TEST(SlicingInAirTest, LeavesNoSubscriptionBehindThePlayer) {
  struct Case {
    const char* name;
    bool destroyPlayer;  // else the player is disposed
  };
  // The world is new in each round but the bus is shared by the whole process. A subscription left
  // by the disposed player would make the second round start with a count of 2 and fail the
  // assertions on 1.
  for (const Case& c : {Case{"disposed", false}, Case{"destroyed", true}}) {
    SCOPED_TRACE(c.name);
    StagesWorld world;
    CharacterBase& enemy = world.SlicingEnemy({0, 0, 3});
    PlayerCharacter& player = world.Player();
    auto* inAir = player.CharacterSlicingInAirController();
    ASSERT_NE(inAir, nullptr);
    inAir->StartSlicing(enemy);
    EventsManager& bus = EventsManager::Instance();
    ASSERT_EQ(bus.HandlersCount(AnimationEventKeys::PlayerAirPushStarted), 1u);
    ASSERT_EQ(bus.HandlersCount(AnimationEventKeys::PlayerAirAttackEnded), 1u);
    if (c.destroyPlayer) {
      engine::Destroy(player.GetSceneObject());
    } else {
      player.Dispose();
    }
    // One frame passes before the counts are read, so that both ways of leaving have taken effect.
    // The player reference must not be used from here on, as it may have been destroyed.
    world.world.Step();
    EXPECT_EQ(bus.HandlersCount(AnimationEventKeys::PlayerAirPushStarted), 0u);
    EXPECT_EQ(bus.HandlersCount(AnimationEventKeys::PlayerAirAttackEnded), 0u);
    // Sending the cues again checks the outcome as well as the counts: a handler still at work
    // could switch the camera, so its type is copied first and compared afterwards.
    const std::string camera = world.Camera().CurrentCameraType();
    bus.Send(AnimationEventKeys::PlayerAirPushStarted);
    bus.Send(AnimationEventKeys::PlayerAirAttackEnded);
    EXPECT_EQ(world.Camera().CurrentCameraType(), camera);
  }
}

}  // namespace
