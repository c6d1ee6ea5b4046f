/*
 * Shows the revive screen and follows its single answer, which a callback appends to a list: true
 * for a rewarded video, false for a skip or a countdown that runs out. Ads go through a fake
 * network, so a test decides when a video is loaded, rewarded or closed by delivering the
 * notification itself. The advertisement manager has to exist before the first notification is
 * delivered. Many tests keep stepping time after the answer to make sure that no second one
 * follows.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/fake_platform.h"
#include "engine/ui/text.h"
#include "services/ads/advertisement_manager.h"
#include "ui/screens/revive_screen.h"
#include "ui/screens/revive_screen_show_info.h"
#include "ui_world.h"

namespace {

constexpr const char* kRewardedUnit = "cutline-rewarded";  // Data/Ads/MediationSettings
const engine::AdUnit kRewarded{engine::AdFormat::Rewarded, kRewardedUnit};

class ReviveScreenTest : public ::testing::Test {
 protected:
  engine::FakeAdNetwork& Ads() { return ui.world.GetPlatform().ads; }

  // Shown and popped in: about half a second of the countdown has gone.
  ReviveScreen& ShowRevive() {
    // Each call of the callback adds one entry, so the size of the list tells how often the screen
    // answered.
    const ReviveScreenShowInfo info([this](bool isSuccess) { answers.push_back(isSuccess); });
    ReviveScreen& revive = *screens.ShowScreen<ReviveScreen>(&info);
    ui.Settle();
    return revive;
  }
  std::string TimerText() { return ui.Find("ReviveScreen/SafeArea/Timer/Count")->GetComponent<engine::Text>()->GetText(); }
  void Deliver(engine::AdNotificationKind kind) {
    Ads().Deliver({.kind = kind, .ad = kRewarded, .error = {}, .reward = {}});
    // One frame follows each notification, so the game has handled it before the test looks at the
    // result.
    ui.world.Step();
  }

  ui_testing::UiWorld ui;
  ScreensManager& screens = ui.screens;
  std::vector<bool> answers;
};

TEST_F(ReviveScreenTest, TheCountdownShowsWholeSecondsAndDeclinesWhenItRunsOut) {
  ReviveScreen& revive = ShowRevive();
  EXPECT_EQ(TimerText(), "5");
  std::vector<std::string> shown{TimerText()};
  // Six seconds of frames outlast the five-second countdown, and the loop stops at the first
  // answer. The text is noted only when it changes, so each number appears once.
  for (int frame = 0; frame < 6 * 60 && answers.empty(); ++frame) {
    ui.world.Step();
    if (TimerText() != shown.back()) shown.push_back(TimerText());
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"5", "4", "3", "2", "1", "0"}));
  EXPECT_EQ(answers, std::vector<bool>{false});
  ui.Settle();
  EXPECT_FALSE(revive.IsActive());
  EXPECT_EQ(screens.CurrentScreen(), nullptr);
}

TEST_F(ReviveScreenTest, SkippingAnswersFalseOnce) {
  ReviveScreen& revive = ShowRevive();
  ui.Tap("ReviveScreen/SafeArea/SkipButton");
  EXPECT_EQ(answers, std::vector<bool>{false});
  ui.Settle();
  EXPECT_FALSE(revive.IsActive());
  // Longer than the whole countdown: if it still ran behind the hidden screen, a second answer
  // would have come by now.
  ui.world.StepRealSeconds(6.0);
  EXPECT_EQ(answers.size(), 1u);
}

TEST_F(ReviveScreenTest, AWatchedVideoRevivesOnceAndTheCountdownNeverEnds) {
  // Touched first so that the manager exists when the network reports itself ready.
  AdvertisementManager::Instance();
  Deliver(engine::AdNotificationKind::Initialized);
  Deliver(engine::AdNotificationKind::Loaded);
  ReviveScreen& revive = ShowRevive();
  // Drops the calls made while loading, so the list below holds only the show request.
  Ads().ClearCalls();

  ui.Tap("ReviveScreen/SafeArea/ReviveButton");
  EXPECT_EQ(Ads().Calls(), std::vector<std::string>{"Show Rewarded cutline-rewarded"});
  EXPECT_FLOAT_EQ(ui.world.GetTime().TimeScale(), 0.0f) << "the game is frozen while the video plays";
  EXPECT_EQ(screens.ShowedPopups().size(), 1u) << "the blocker is up";
  EXPECT_TRUE(answers.empty());

  // The reward comes before the close, and the answer is read after both; a close without a reward
  // does not revive, as the next test shows.
  Deliver(engine::AdNotificationKind::RewardReceived);
  Deliver(engine::AdNotificationKind::Hidden);
  EXPECT_EQ(answers, std::vector<bool>{true});
  EXPECT_TRUE(screens.ShowedPopups().empty());
  ui.Settle();
  EXPECT_FALSE(revive.IsActive());
  EXPECT_FLOAT_EQ(ui.world.GetTime().TimeScale(), 1.0f);
  ui.world.StepRealSeconds(6.0);
  EXPECT_EQ(answers, std::vector<bool>{true});
}

TEST_F(ReviveScreenTest, AVideoClosedEarlyResumesTheCountdownWhereItStopped) {
  AdvertisementManager::Instance();
  Deliver(engine::AdNotificationKind::Initialized);
  Deliver(engine::AdNotificationKind::Loaded);
  ReviveScreen& revive = ShowRevive();
  // ShowRevive has already used up the animation time, so it is taken off to land 2.2 seconds into
  // the countdown. That leaves 2.8 of the 5, shown as 3.
  ui.world.StepRealSeconds(2.2 - ui_testing::UiWorld::kAnimationsSeconds);
  ASSERT_EQ(TimerText(), "3");

  ui.Tap("ReviveScreen/SafeArea/ReviveButton");
  // Twice the length of the countdown, so one that kept running behind the video would have
  // declined.
  ui.world.StepRealSeconds(10.0);  // watching; the game stands still
  // Closed with no reward delivered first, which is how a video left early looks.
  Deliver(engine::AdNotificationKind::Hidden);
  EXPECT_TRUE(answers.empty());
  EXPECT_TRUE(revive.IsActive());
  EXPECT_TRUE(screens.ShowedPopups().empty());
  EXPECT_EQ(TimerText(), "3");

  ui.world.StepRealSeconds(2.5);
  EXPECT_TRUE(answers.empty()) << "about 2.8 s were left, not the whole 5";
  // Of the 2.8 seconds left, 2.5 are gone and 0.3 remain, so this half second crosses the end.
  ui.world.StepRealSeconds(0.5);
  EXPECT_EQ(answers, std::vector<bool>{false});
}

TEST_F(ReviveScreenTest, NoLoadedVideoAnswersNothingAndTheOfferStays) {
  AdvertisementManager::Instance();
  // The network is ready but nothing was reported as loaded, so there is no video to show.
  Deliver(engine::AdNotificationKind::Initialized);
  ReviveScreen& revive = ShowRevive();
  ui.Tap("ReviveScreen/SafeArea/ReviveButton");
  EXPECT_TRUE(answers.empty());
  EXPECT_TRUE(revive.IsActive());
  EXPECT_FLOAT_EQ(ui.world.GetTime().TimeScale(), 1.0f);
  EXPECT_TRUE(screens.ShowedPopups().empty());
}

TEST_F(ReviveScreenTest, WithoutAnAdNetworkEveryVideoIsGranted) {
  // Taken out before the advertisement manager is used in this test, so the request finds no
  // network at all.
  ui.world.GetEngine().SetService<engine::AdNetwork>(nullptr);
  ReviveScreen& revive = ShowRevive();
  ui.Tap("ReviveScreen/SafeArea/ReviveButton");
  EXPECT_EQ(answers, std::vector<bool>{true});
  ui.Settle();
  EXPECT_FALSE(revive.IsActive());
}

TEST_F(ReviveScreenTest, AForeignShowInfoGetsNoAnswer) {
  // The base info carries no callback, so the screen has nobody to answer and must still close on
  // a skip.
  const ScreenBaseShowInfo plain;
  ReviveScreen* revive = screens.ShowScreen<ReviveScreen>(&plain);
  ui.Settle();
  ui.Tap("ReviveScreen/SafeArea/SkipButton");
  ui.Settle();
  EXPECT_FALSE(revive->IsActive());
  EXPECT_TRUE(answers.empty());
}

}  // namespace
