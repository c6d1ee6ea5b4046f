// The stage base through the throwing stage of a built level: counting the
// living targets down, completion once, the empty stage, the loss, and the
// door that only the stage opens.
#include <vector>

#include <gtest/gtest.h>

#include "characters/health/health_component.h"
#include "levels/level_targets_controller.h"
#include "stages_fixture.h"

namespace {

using stages_testing::StagesWorld;

// Kills directly through the health component, with no attack needed. Listeners run inside the
// call, so counts can be checked right after it without a step.
void Kill(CharacterBase& character) { character.HealthComponent()->ForceKill(CharacterKillType::Ragdoll); }

class StageControllerTest : public ::testing::Test {
 protected:
  // Subscribes before any stage is entered, so the count reported on entry is recorded too. Stage
  // and trigger completions are counted apart because the trigger may stop listening while the
  // stage goes on.
  StageControllerTest() {
    stage.OnKillsCountChangedEvent.Add([this](int left) { counts.push_back(left); });
    stage.OnCompletedEvent.Add([this] { ++completions; });
    fixture.Trigger().OnComplete.Add([this] { ++triggerCompletions; });
    fixture.level->OnLevelFinished.Add([this](bool isWin) { results.push_back(isWin); });
  }

  void Enter(const std::vector<CharacterBase*>& enemies) { fixture.EnterThrowing(enemies); }

  StagesWorld fixture;
  // Must stay below the fixture member: members are initialised in declaration order, and this
  // reference is taken from the built level.
  VantrelLevelController& stage = fixture.Throwing();
  std::vector<int> counts;
  int completions = 0;
  int triggerCompletions = 0;
  std::vector<bool> results;
};

TEST_F(StageControllerTest, ThreeTargetsCountDownAndTheThirdKillCompletesOnce) {
  CharacterBase& a = fixture.Enemy({-2, 0, 10});
  CharacterBase& b = fixture.Enemy({0, 0, 10});
  CharacterBase& c = fixture.Enemy({2, 0, 10});
  Enter({&a, &b, &c});
  // Entering already reports the full number of targets, so three kills give four reports: 3, 2,
  // 1, 0.
  EXPECT_EQ(counts, (std::vector<int>{3}));
  EXPECT_EQ(fixture.level->TargetsController()->CurrentTargetCharacters().size(), 3u);
  fixture.world.Step(10);
  Kill(a);
  Kill(b);
  EXPECT_EQ(completions, 0);
  Kill(c);
  EXPECT_EQ(counts, (std::vector<int>{3, 2, 1, 0}));
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(triggerCompletions, 1);
  EXPECT_EQ(fixture.screens.Last(), "GameScreen");
  EXPECT_FALSE(stage.IsRunning());
  EXPECT_TRUE(results.empty()) << "a won stage does not finish the level";
}

TEST_F(StageControllerTest, OnlyLivingTargetsAreCountedAndListened) {
  CharacterBase& dead = fixture.Enemy({-2, 0, 10});
  CharacterBase& alive = fixture.Enemy({2, 0, 10});
  Kill(dead);
  Enter({&dead, &alive});
  // The list holds two enemies, but the one killed before entry is left out; counting it would
  // leave the stage waiting for a death that has already happened.
  EXPECT_EQ(stage.KillCounter(), 1);
  EXPECT_EQ(fixture.level->TargetsController()->CurrentTargetCharacters().size(), 1u);
  fixture.world.Step(10);
  Kill(alive);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(stage.KillCounter(), 0);
}

TEST_F(StageControllerTest, AStageWithNoLivingTargetCompletesOnTheNextFrameAfterItsSetUp) {
  CharacterBase& dead = fixture.Enemy({0, 0, 10});
  Kill(dead);
  Enter({&dead});
  EXPECT_EQ(completions, 0) << "not inside Prepare";
  // Completion waits for this frame so that the trigger, which subscribes after preparing the
  // stage, still hears it and the door opens.
  fixture.world.Step();
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(triggerCompletions, 1) << "the trigger had subscribed by then";
  EXPECT_TRUE(fixture.Door().IsOpened());
  // The camera switch ending afterwards leaves the player as the run needs it.
  fixture.world.Step(20);
  EXPECT_TRUE(fixture.Player().GetSceneObject().ActiveSelf());
  EXPECT_FALSE(stage.VantrelPlayer()->GetSceneObject().ActiveSelf());
}

TEST_F(StageControllerTest, ASecondCompletionDoesNotReachATriggerThatUnsubscribed) {
  CharacterBase& first = fixture.Enemy({0, 0, 10});
  Enter({&first});
  fixture.world.Step(10);
  Kill(first);
  ASSERT_EQ(triggerCompletions, 1);
  // The same controller serves another stage of the level.
  CharacterBase& second = fixture.Enemy({0, 0, 12});
  // Prepare is called directly, bypassing the trigger, which dropped its subscription after the
  // first win. The stage therefore reaches two completions and the trigger stays at one.
  stage.Prepare({&second});
  fixture.world.Step(10);
  Kill(second);
  EXPECT_EQ(completions, 2);
  EXPECT_EQ(triggerCompletions, 1);
}

TEST_F(StageControllerTest, TheTriggerStartsItsStageOnce) {
  CharacterBase& enemy = fixture.Enemy({0, 0, 10});
  Enter({&enemy});
  // The player touches the same trigger again; a second start would add another report and give
  // {1, 1}.
  fixture.Touch(fixture.Trigger());
  EXPECT_EQ(counts, (std::vector<int>{1}));
}

TEST_F(StageControllerTest, TheDoorStaysShutWhenTouchedAndOpensWhenTheStageIsWon) {
  CharacterBase& enemy = fixture.Enemy({0, 0, 10});
  MinigameDoorTrigger& door = fixture.Door();
  fixture.Touch(door);
  EXPECT_FALSE(door.IsOpened());
  Enter({&enemy});
  fixture.world.Step(10);
  // Touching the door has no effect before or during the stage; only the last kill opens it.
  fixture.Touch(door);
  EXPECT_FALSE(door.IsOpened()) << "not while the stage runs";
  Kill(enemy);
  EXPECT_TRUE(door.IsOpened());
}

TEST_F(StageControllerTest, ALostStageFinishesTheLevelAsLost) {
  CharacterBase& enemy = fixture.Enemy({0, 0, 10});
  Enter({&enemy});
  fixture.world.Step(10);
  stage.LoseMinigame();
  EXPECT_EQ(results, (std::vector<bool>{false}));
  // Killing the last target after the loss must not turn it into a win, so the result stays a
  // single false.
  Kill(enemy);
  EXPECT_EQ(completions, 0) << "a lost stage is over";
}

TEST_F(StageControllerTest, DisposingTheLevelSwitchesTheStageReaderOff) {
  CharacterBase& enemy = fixture.Enemy({0, 0, 10});
  Enter({&enemy});
  fixture.world.Step(10);
  ASSERT_TRUE(stage.IsRunning());
  fixture.level->Dispose();
  EXPECT_FALSE(stage.IsRunning());
  // Thrown blades are parented to this root, so an unchanged child count after the tap means that
  // none was thrown. The fixture still sends the touch keys for the tap; the stage's reader has to
  // ignore them.
  const size_t thrown = fixture.level->IngameSpawnObjectsRoot()->ChildCount();
  fixture.Tap({360, 640});
  EXPECT_EQ(fixture.level->IngameSpawnObjectsRoot()->ChildCount(), thrown) << "no blade after the level is gone";
}

}  // namespace
