// The key cards and the information text of the game screen, on the real
// level with a key card and its door.
#include <gtest/gtest.h>

#include "core/events/event_keys.h"
#include "core/events/events_manager.h"
#include "ui/hud/game_info_text_ui_controller.h"
#include "localization/localization_manager.h"
#include "ui/hud/key_card_ui_controller.h"
#include "ui_hud_world.h"

namespace {

// The saved location index counts tutorial locations first, so the first location after the single
// tutorial one is number 1.
constexpr int kHarborLocation = 1;  // after the one tutorial location
constexpr const char* kInfoPanel = "GameScreen/SafeArea/InfoText";

class HudCardsTest : public hud_testing::HudTest {
 protected:
  void SetUp() override {
    UseLevel(kHarborLocation, 0);  // one card and the door it opens
    StartMatch();
    // The tests take the map's first entry as the card's kind, so the map has to hold exactly one
    // before begin() is dereferenced. A fatal failure in SetUp also keeps GoogleTest from running
    // the test body.
    ASSERT_EQ(Level().PickedKeyCards().size(), 1u);
    type = Level().PickedKeyCards().begin()->first;
  }
  // Looks the element up again on each call; the result is null for a kind the row has no element
  // for, which is why tests assert on it before use.
  KeyCardUiElement* Card() { return Hud<KeyCardUiController>().Element(type); }
  bool PanelShown() { return ui.Find(kInfoPanel)->ActiveSelf(); }
  // The card's count label and the part that bounces.
  engine::SceneObject* CardPart(const std::string& name) {
    engine::SceneObject* found = nullptr;
    for (engine::Text* text : Card()->GetSceneObject().GetComponentsInChildren<engine::Text>(true)) {
      // Matches by object name, and with several matches the last one wins.
      if (text->GetSceneObject().Name() == "Count") found = &text->GetSceneObject();
    }
    // The bouncing part is reached as the label's parent, whatever that parent is called, so
    // moving the label deeper in the template would make BounceScale read the wrong object.
    if (found && name == "BouncePoint") found = &found->GetTransform().Parent()->GetSceneObject();
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  std::string CountText() { return CardPart("Count")->GetComponent<engine::Text>()->GetText(); }
  float BounceScale() { return CardPart("BouncePoint")->GetTransform().LocalScale().x; }

  KeyCardType type = KeyCardType::None;
};

TEST_F(HudCardsTest, ACardShowsItsCountAndBouncesOnPickup) {
  ASSERT_NE(Card(), nullptr);
  EXPECT_TRUE(Card()->GetSceneObject().ActiveSelf());
  // Checked before the pickup, so the bounce seen later must come from PickCard and not from the
  // screen's own show.
  EXPECT_FALSE(Card()->IsBouncing()) << "nothing picked yet";
  EXPECT_EQ(CountText(), "0/1");
  EXPECT_FALSE(Card()->CurrentInfo().CardSprite.empty());

  Level().PickCard(type);
  EXPECT_EQ(CountText(), "1/1");
  EXPECT_TRUE(Card()->IsBouncing());
  // Three frames are enough for the scale to pass 1.05 while the bounce still runs; the half
  // second that follows is enough for it to end.
  ui.world.Step(3);
  EXPECT_GT(BounceScale(), 1.05f);
  ui.world.StepRealSeconds(0.5);
  EXPECT_FALSE(Card()->IsBouncing());
  EXPECT_NEAR(BounceScale(), 1.0f, 1e-3f) << "back to its size";
}

TEST_F(HudCardsTest, ARefusedDoorShakesTheMissingCardUntilItsAnimationEnds) {
  // No card has been picked yet, so asking for one is refused, and that refusal starts the shake.
  EXPECT_FALSE(Level().HasCard(type, 1, true));
  ASSERT_NE(Card(), nullptr);
  EXPECT_TRUE(Card()->IsShaking());
  // The subscription lasts as long as the shake: one handler while it runs, none after it. A count
  // left at one would mean that each refusal piles up another handler.
  EXPECT_EQ(EventsManager::Instance().HandlersCount(EventKeys::GameCardShakeEnded), 1u);
  EXPECT_TRUE(RunUntil([&] { return !Card()->IsShaking(); }, 2.0)) << "the shake's end comes over the bus";
  EXPECT_EQ(EventsManager::Instance().HandlersCount(EventKeys::GameCardShakeEnded), 0u);

  // A kind the level has no card of shakes nothing.
  const KeyCardType other = type == KeyCardType::Red ? KeyCardType::Blue : KeyCardType::Red;
  // For a Red level card the other kind is Blue, and for a card of another colour it is Red, so
  // the kind asked for differs from the one the level holds.
  EXPECT_FALSE(Level().HasCard(other, 1, true));
  EXPECT_EQ(Hud<KeyCardUiController>().Element(other), nullptr);
  EXPECT_FALSE(Card()->IsShaking());
}

TEST_F(HudCardsTest, TheInfoTextShowsOnceAndDropsInfosWhileItPlays) {
  EXPECT_FALSE(PanelShown());
  // The same refusal that shakes the card also brings up the text, so the door's message is tested
  // without calling the text controller directly.
  Level().HasCard(type, 1, true);
  GameInfoTextUiController& info = Hud<GameInfoTextUiController>();
  EXPECT_TRUE(info.IsPlaying());
  EXPECT_TRUE(PanelShown());
  EXPECT_EQ(TextAt(std::string(kInfoPanel) + "/Panel/Text"),
            LocalizationManager::I().GetString("KeyCardNeeded"));

  // One second in, the first text is still up, so the next info arrives while the controller is
  // busy.
  ui.world.StepRealSeconds(1.0);
  LevelsManager::Instance().InvokeGameInfo(GameInfoType::FailureOpenCardDoor);  // dropped, not queued
  EXPECT_TRUE(RunUntil([&] { return !PanelShown(); }, 2.0)) << "hides after its authored time";
  EXPECT_FALSE(info.IsPlaying());
  EXPECT_EQ(EventsManager::Instance().HandlersCount(EventKeys::GameInfoHided), 0u);
  // Longer than the wait for the first text to hide, so an info that had been queued would have
  // shown by now.
  ui.world.StepRealSeconds(2.5);
  EXPECT_FALSE(PanelShown()) << "the dropped info never comes";

  LevelsManager::Instance().InvokeGameInfo(GameInfoType::None);  // no text for it
  EXPECT_FALSE(PanelShown());
  LevelsManager::Instance().InvokeGameInfo(GameInfoType::FailureOpenCardDoor);
  EXPECT_TRUE(PanelShown()) << "free again once hidden";
}

TEST_F(HudCardsTest, TheInfoTimeRunsInRealTimeThroughSlowMotion) {
  // At 0.05 the 2.5 seconds allowed below hold only 0.125 seconds of game time, so a timer running
  // on scaled time would still have the panel up.
  ui.world.GetTime().SetTimeScale(0.05f);
  LevelsManager::Instance().InvokeGameInfo(GameInfoType::FailureOpenCardDoor);
  EXPECT_TRUE(PanelShown());
  EXPECT_TRUE(RunUntil([&] { return !PanelShown(); }, 2.5));
}

TEST_F(HudCardsTest, ALevelWithoutCardsShowsNoCardAfterOneWithThem) {
  ASSERT_NE(Card(), nullptr);
  // The screen is hidden before the level changes and shown after it, because the cards are set up
  // for the current level when the screen shows.
  screens.HideScreen<GameScreen>();
  ui.Settle();
  UseLevel(0, 0);
  ASSERT_TRUE(Level().PickedKeyCards().empty());
  screens.ShowScreen<GameScreen>();
  ui.Settle();
  // The element made for the earlier level's card is kept and only switched off, so Card() still
  // finds it by the old kind.
  EXPECT_FALSE(Card()->GetSceneObject().ActiveSelf());
}

}  // namespace
