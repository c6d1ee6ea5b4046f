// The level: entry jump, kills and deaths, the checkpoint and the one revive,
// key cards, and the finish that nothing changes afterwards.
#include <functional>
#include <optional>

#include <gtest/gtest.h>

#include "camera/camera_controller.h"
#include "core/game_manager.h"
#include "core/statistics_manager.h"
#include "core/utils/bezier_utils.h"
#include "levels/developer_options.h"
#include "levels/level_start_controller.h"
#include "levels_fixture.h"
#include "support/set_field.h"

// A level whose revive offer is answered by the test instead of a screen.
class TestLevel : public LevelBase {
  ENGINE_TYPE(TestLevel)

 public:
  // Empty until the level makes its offer, so a call before then would throw. It is kept after
  // being called, which lets a test send an answer late, when the level has already finished.
  std::function<void(bool)> answer;
  int offers = 0;

 protected:
  // Stores the callback instead of answering, so the level stays in its waiting state until the
  // test calls answer. A second offer would replace the callback, and the counter is what shows
  // whether one was made.
  void ShowReviveScreen(std::function<void(bool)> reviveAnswer) override {
    ++offers;
    answer = std::move(reviveAnswer);
  }
};

// The name given here must match the levelType string that Start writes into the level document,
// or the cast in Start finds no TestLevel.
ENGINE_DEFINE_TYPE(TestLevel, LevelBase)

namespace {

using levels_testing::Json;
using levels_testing::LevelOptions;
using levels_testing::LevelsWorld;

constexpr float kReviveDelay = 1.0f;  // GameSettings' default, real seconds

class LevelTest : public ::testing::Test {
 protected:
  // One location of one level with the given options; the match has begun when it returns.
  TestLevel& Start(LevelOptions options = {}, bool land = true) {
    options.levelType = "TestLevel";
    fixture.assets.AddTemplate("Levels/L", levels_testing::LevelDocument("L", options));
    fixture.assets.AddAsset<LocationsSettings>("Data/Locations",
                                               levels_testing::LocationsDocument({}, {{"Only", {"Levels/L"}}}));
    LevelsManager& manager = fixture.MakeManager();
    manager.CreateLevel();
    auto* level = dynamic_cast<TestLevel*>(manager.CurrentLevel());
    EXPECT_NE(level, nullptr);
    // The listener is added before the match starts, so no finish can be missed.
    level->OnLevelFinished.Add([this](bool isWin) { results.push_back(isWin); });
    // With land set to false the player is left at the start of the entry jump. Tests use that to
    // look at the waiting state, or to add listeners and call StartMatch themselves.
    if (land) {
      manager.StartMatch();
      fixture.Land();
    }
    return *level;
  }

  // Raises the event directly without dealing damage, so the tests cover only how the level reacts
  // to a death. It can be raised on a body whose death was already reported.
  static void Kill(CharacterBase& character) { character.OnCharacterKilled.Invoke(&character); }
  CharacterBase& Named(TestLevel& level, const std::string& name) {
    for (CharacterBase* character : level.Characters()) {
      if (character->GetSceneObject().Name() == name) return *character;
    }
    // A wrong name fails the test but still has to return a reference, so the first character
    // stands in. This relies on the level having at least one character.
    ADD_FAILURE() << "no character " << name;
    return *level.Characters().front();
  }
  float TimeScale() { return fixture.world.GetTime().TimeScale(); }

  LevelsWorld fixture;
  // One entry for each finish, true for a win. Comparing the whole vector therefore checks both
  // the outcome and that it was reported exactly once.
  std::vector<bool> results;
};

TEST_F(LevelTest, ThePlayerWaitsAtTheStartFacingTheLandingPoint) {
  TestLevel& level = Start({}, false);
  const engine::Transform& player = level.Player()->GetTransform();
  EXPECT_EQ(player.Position(), levels_testing::kPoint1);
  glm::vec3 toLanding = levels_testing::kPoint3 - levels_testing::kPoint1;
  // The height difference is dropped before normalising, because the landing point may lie higher
  // or lower while the expected facing is level.
  toLanding.y = 0.0f;
  // The dot product of two unit vectors reaches 1 only when they point the same way.
  EXPECT_NEAR(glm::dot(player.Forward(), glm::normalize(toLanding)), 1.0f, 1e-4f);
  EXPECT_EQ(level.CameraController()->CurrentTarget(), level.StartController()->FinishPoint());
  EXPECT_EQ(level.CurrentGameCenter(), &player);
}

TEST_F(LevelTest, TheEntryPathSamplesTheCurveFromTOneHundredthInStepsOfOneOverAmount) {
  TestLevel& level = Start({}, false);
  const std::vector<glm::vec3> points = level.StartController()->PathPoints();
  ASSERT_EQ(points.size(), 10u);
  for (int k = 0; k < 10; ++k) {
    // With ten points the step is 0.1, so t runs from 0.01 at k = 0 to 0.91 at k = 9. The path
    // stops short of the curve's own end at t = 1.
    const float t = 0.01f + 0.1f * static_cast<float>(k);
    const glm::vec3 expected =
        BezierUtils::GetPoint(levels_testing::kPoint1, levels_testing::kPoint2, levels_testing::kPoint3, t);
    EXPECT_NEAR(glm::distance(points[static_cast<size_t>(k)], expected), 0.0f, 1e-5f) << "k " << k;
  }
}

TEST_F(LevelTest, TheMatchBeginsOnlyWhenTheLandingEnds) {
  TestLevel& level = Start({}, false);
  int begun = 0;
  level.StartMatch([&] { ++begun; });
  // Counts sixty steps to the second. The cast rounds down, so two more steps make sure the jump
  // has run its full time.
  fixture.world.Step(static_cast<int>(levels_testing::kJumpTime * 60.0f) + 2);
  const std::vector<glm::vec3> points = level.StartController()->PathPoints();
  // The jump ends on the last sampled point, which is not quite the third control point.
  EXPECT_NEAR(glm::distance(level.Player()->GetTransform().Position(), points.back()), 0.0f, 1e-4f);
  // The landing has two events. The first must not begin the match, the second must, and a repeat
  // of the second must not run the callback again.
  EventsManager::Instance().Send(EventKeys::PlayerAnimationLanding);
  EXPECT_EQ(begun, 0);
  EventsManager::Instance().Send(EventKeys::PlayerAnimationLandingEnd);
  EXPECT_EQ(begun, 1);
  EventsManager::Instance().Send(EventKeys::PlayerAnimationLandingEnd);
  EXPECT_EQ(begun, 1);
  EXPECT_EQ(level.CameraController()->CurrentCameraType(), "ThirdPersonCamera");
}

TEST_F(LevelTest, KeyCardsAreAnnouncedOncePerPickupWithTheRunningTotal) {
  LevelOptions options;
  options.keyCards = {"Red", "Blue", "Red"};
  // The cards are announced while the match starts and the player lands, so the level is left
  // unlanded until the listener is in place.
  TestLevel& level = Start(options, false);
  std::vector<std::tuple<KeyCardType, int, int>> announced;
  level.OnKeyCardsCountChanged.Add([&](KeyCardType type, LevelBase::KeyCardsCount count) {
    announced.emplace_back(type, count.Item1(), count.Item2());
  });
  level.StartMatch({});
  fixture.Land();
  // The first number is the picked count, still 0, and the second is the total so far for that
  // colour. The second Red therefore reports 2 while Blue stays at 1.
  EXPECT_EQ(announced, (std::vector<std::tuple<KeyCardType, int, int>>{
                           {KeyCardType::Red, 0, 1}, {KeyCardType::Blue, 0, 1}, {KeyCardType::Red, 0, 2}}));
}

TEST_F(LevelTest, HasCardNeedsEnoughPickedCardsAndReportsAFailureOnlyWhenAsked) {
  LevelOptions options;
  options.keyCards = {"Red", "Red"};
  TestLevel& level = Start(options);
  std::vector<KeyCardType> notFound;
  std::vector<GameInfoType> infos;
  level.OnKeyCardNotFound.Add([&](KeyCardType type) { notFound.push_back(type); });
  LevelsManager::Instance().OnGameInfo.Add([&](GameInfoType type) { infos.push_back(type); });
  // One of the two red cards is now held, so asking for two fails and asking for one succeeds.
  level.PickCard(KeyCardType::Red);

  EXPECT_FALSE(level.HasCard(KeyCardType::Red, 2, true));
  EXPECT_EQ(notFound, std::vector<KeyCardType>{KeyCardType::Red});
  EXPECT_EQ(infos, std::vector<GameInfoType>{GameInfoType::FailureOpenCardDoor});
  EXPECT_TRUE(level.HasCard(KeyCardType::Red, 1, false));
  // No green card exists in this level, so the lookup has to cope with a missing type. The last
  // argument is false, so the failure is silent and notFound keeps its single entry.
  EXPECT_FALSE(level.HasCard(KeyCardType::Green, 1, false));
  EXPECT_EQ(notFound.size(), 1u);
  EXPECT_EQ(level.PickedKeyCards().at(KeyCardType::Red).Item1(), 1);
  EXPECT_EQ(level.PickedKeyCards().at(KeyCardType::Red).Item2(), 2);
}

TEST_F(LevelTest, EnemyKillsCountAndAHostageDeathLosesWhileEnemiesRemain) {
  TestLevel& level = Start();
  std::vector<CharacterBase*> killed;
  level.OnEnemyKilled.Add([&](CharacterBase* enemy) { killed.push_back(enemy); });
  CharacterBase& enemy = Named(level, "Enemy");
  Kill(enemy);
  EXPECT_EQ(level.KillsCount(), 1);
  EXPECT_EQ(killed, std::vector<CharacterBase*>{&enemy});
  Kill(Named(level, "Hostage"));
  // The single entry also shows that the enemy's death did not finish the level by itself.
  EXPECT_EQ(results, std::vector<bool>{false});
}

TEST_F(LevelTest, WithoutACheckpointThePlayersDeathLosesWithoutARevive) {
  TestLevel& level = Start();
  Kill(*level.Player());
  EXPECT_EQ(results, std::vector<bool>{false});
  // An offer would come only after the delay, so the count is checked once 1.5 real seconds have
  // passed. Checked at once, it would be 0 either way.
  fixture.world.StepRealSeconds(kReviveDelay + 0.5);
  EXPECT_EQ(level.offers, 0);
}

TEST_F(LevelTest, WithACheckpointTheReviveIsOfferedAfterTheRealTimeDelayInSlowMotion) {
  TestLevel& level = Start();
  level.SaveCheckPoint();
  Kill(*level.Player());
  EXPECT_TRUE(results.empty());
  EXPECT_FLOAT_EQ(TimeScale(), 0.25f);
  fixture.world.StepRealSeconds(kReviveDelay * 0.5);
  EXPECT_EQ(level.offers, 0);
  // The two waits add up to 1.1 real seconds, just past the delay of 1.0. At a time scale of 0.25
  // that is only about 0.275 seconds of game time, so a delay counted in game time would not have
  // ended yet.
  fixture.world.StepRealSeconds(kReviveDelay * 0.6);
  EXPECT_EQ(level.offers, 1);
  EXPECT_FLOAT_EQ(TimeScale(), 1.0f);
}

TEST_F(LevelTest, TheReviveWaitsTheDelayTheScenesSettingsAuthor) {
  // The scene's GameManager, not yet asked for by anyone (and kept from starting the game).
  engine::SceneObject& object = fixture.world.GetWorld().CreateObject("GameManager");
  object.SetActive(false);
  auto settings = std::make_shared<GameSettings>();
  settings->DelayToShowRevive = 3.0f;
  testing_support::SetField(object.AddComponent<GameManager>(), "_gameSettings", settings);
  TestLevel& level = Start();
  level.SaveCheckPoint();
  Kill(*level.Player());
  // After 1.5 seconds the default delay would be over but the authored 3.0 is not. The next wait
  // brings the total to 3.5.
  fixture.world.StepRealSeconds(kReviveDelay + 0.5);
  EXPECT_EQ(level.offers, 0);
  fixture.world.StepRealSeconds(2.0);
  EXPECT_EQ(level.offers, 1);
}

TEST_F(LevelTest, ARevivePutsANewPlayerAtTheCheckpointAndTheNextDeathLoses) {
  TestLevel& level = Start();
  level.Player()->GetTransform().SetPosition({1.0f, 0.0f, 6.0f});
  level.SaveCheckPoint();
  Kill(Named(level, "Enemy"));
  PlayerCharacter* first = level.Player();
  // The player moves away after saving, so the position checked after the revive can only come
  // from the checkpoint and not from the place of death.
  level.Player()->GetTransform().SetPosition({3.0f, 0.0f, 9.0f});
  Kill(*first);
  fixture.world.StepRealSeconds(kReviveDelay + 0.1);
  // Calling an empty std::function throws, so the test stops here if no offer was made.
  ASSERT_TRUE(level.answer);
  level.answer(true);

  EXPECT_TRUE(level.IsRevived());
  // The revive makes a new player object, so any pointer taken before it refers to the old body.
  // Code that follows the player has to ask the level again, as the game centre check below shows.
  ASSERT_NE(level.Player(), first);
  EXPECT_EQ(level.Player()->GetTransform().Position(), glm::vec3(1.0f, 0.0f, 6.0f));
  EXPECT_EQ(level.CurrentGameCenter(), &level.Player()->GetTransform());
  // The enemy was killed after the checkpoint was saved, and the kill still counts. The revive
  // does not roll the counter back.
  EXPECT_EQ(level.KillsCount(), 1);
  EXPECT_TRUE(level.HasCheckpoint());
  EXPECT_TRUE(results.empty());

  Kill(*first);  // the old body is no longer listened to
  EXPECT_TRUE(results.empty());
  // The checkpoint is still there, but the one revive is used up, so this death loses at once with
  // no delay and no second offer.
  Kill(*level.Player());
  EXPECT_EQ(results, std::vector<bool>{false});
  EXPECT_EQ(level.offers, 1);
}

TEST_F(LevelTest, DecliningTheReviveLoses) {
  TestLevel& level = Start();
  level.SaveCheckPoint();
  Kill(*level.Player());
  fixture.world.StepRealSeconds(kReviveDelay + 0.1);
  level.answer(false);
  EXPECT_EQ(results, std::vector<bool>{false});
  EXPECT_FALSE(level.IsRevived());
}

TEST_F(LevelTest, AFinishedLevelIgnoresDeathsAndALateReviveAnswer) {
  TestLevel& level = Start();
  level.SaveCheckPoint();
  Kill(*level.Player());
  fixture.world.StepRealSeconds(kReviveDelay + 0.1);
  Kill(Named(level, "Hostage"));  // loses while the offer is open
  PlayerCharacter* player = level.Player();
  // A yes that arrives after the loss must not replace the player or take back the result.
  level.answer(true);
  EXPECT_FALSE(level.IsRevived());
  EXPECT_EQ(level.Player(), player);
  level.CompleteLevel();
  Kill(*level.Player());
  EXPECT_EQ(results, std::vector<bool>{false});
}

TEST_F(LevelTest, FinishingCancelsAPendingReviveDelay) {
  TestLevel& level = Start();
  level.SaveCheckPoint();
  Kill(*level.Player());
  // The hostage dies before any real time has passed, so the level finishes while the delay is
  // still running. The 1.5 seconds that follow would otherwise bring the offer.
  Kill(Named(level, "Hostage"));
  fixture.world.StepRealSeconds(kReviveDelay + 0.5);
  EXPECT_EQ(level.offers, 0);
  EXPECT_EQ(results, std::vector<bool>{false});
}

TEST_F(LevelTest, ASecondFinishIsIgnored) {
  TestLevel& level = Start();
  level.CompleteLevel();
  // The first finish decides the result. Neither an opposite one nor a repeat reaches the
  // listeners.
  level.FinishLevel(false);
  level.CompleteLevel();
  EXPECT_EQ(results, std::vector<bool>{true});
  EXPECT_TRUE(level.IsLevelFinished());
}

TEST_F(LevelTest, PlayTimeIsRoundedToTheNearestSecond) {
  TestLevel& level = Start({}, false);
  level.StartMatch({});
  // Cutting off the fraction would give 12. The landing events are never sent here, so the clock
  // does not wait for the landing.
  fixture.world.StepRealSeconds(12.6);
  EXPECT_EQ(level.PlayTime(), 13);
}

TEST_F(LevelTest, TheSpaceKeyWinsNothingUnlessTheDeveloperOptionIsOn) {
  // The rest means something only while the option is off, so a different default stops the test
  // here.
  ASSERT_FALSE(DeveloperOptions::IsWinKeyEnabled());
  Start();
  fixture.world.GetInput().QueueKey("Space", true);
  fixture.world.Step(2);
  EXPECT_TRUE(results.empty());
}

TEST_F(LevelTest, DisposingUnwiresTheCharactersAndTellsListeners) {
  TestLevel& level = Start();
  int disposed = 0;
  level.OnLevelDisposed.Add([&] { ++disposed; });
  CharacterBase& enemy = Named(level, "Enemy");
  CharacterBase& hostage = Named(level, "Hostage");
  // The references are taken while the level still holds its characters. Their events are raised
  // after Dispose, so disposing must unhook the level without destroying them on the spot.
  PlayerCharacter& player = *level.Player();
  level.Dispose();
  EXPECT_EQ(disposed, 1);
  Kill(enemy);
  Kill(hostage);
  Kill(player);
  // The enemy's death no longer counts, and the deaths of hostage and player no longer lose the
  // level.
  EXPECT_EQ(level.KillsCount(), 0);
  EXPECT_TRUE(results.empty());
}

}  // namespace
