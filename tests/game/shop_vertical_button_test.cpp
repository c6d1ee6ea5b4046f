// A skin button of the vertical layout, built over the real skins: the line
// under it for each way of getting a skin, and what its action button does.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/text.h"
#include "localization/localized_text.h"
#include "meta/shop/vertical_shop_button.h"
#include "shop_fixture.h"

// Binds the vertical button template to the default skins so that it can be added to an object as
// a component. The behaviour under test comes from the template.
class TestVerticalSkinButton : public VerticalShopButton<DefaultSkinStoreSeam, RendererSkinInfo> {
  ENGINE_TYPE(TestVerticalSkinButton)
};
ENGINE_DEFINE_TYPE(TestVerticalSkinButton, engine::Component)

namespace {

using engine::AdNotificationKind;
using shop_testing::kRewarded;
using shop_testing::Coins;
using shop_testing::ShopFixture;
using testing_support::SetField;

// Returns the handler's own object, not a copy, so collecting it or reading its state acts on the
// skin the game uses. An unknown id marks the test as failed but does not stop it; the blank
// reward returned then lets callers go on without a null pointer.
std::shared_ptr<DefaultSkinReward> AuthoredSkin(const std::string& id) {
  for (const auto& reward : DefaultSkinResourceHandler::Instance().AvailableSkins()) {
    auto skin = std::dynamic_pointer_cast<DefaultSkinReward>(reward);
    if (skin && skin->SkinId() == id) return skin;
  }
  ADD_FAILURE() << "no skin " << id;
  return std::make_shared<DefaultSkinReward>();
}

// Builds the button's object tree by hand: Action and Bottom under the root, Panel under Bottom,
// and Info and Price under Panel. The raw pointers refer to objects owned by the world and are
// valid only as long as it lives.
class VerticalButtonTest : public ShopFixture {
 protected:
  VerticalButtonTest() {
    engine::World& world = ui.world.GetWorld();
    engine::SceneObject& root = world.CreateObject("VerticalButton");
    button = &root.AddComponent<TestVerticalSkinButton>();
    auto child = [&](const char* name, engine::SceneObject& parent) -> engine::SceneObject& {
      engine::SceneObject& object = world.CreateObject(name);
      object.GetTransform().SetParent(&parent.GetTransform());
      return object;
    };
    engine::SceneObject& action = child("Action", root);
    engine::SceneObject& bottom = child("Bottom", root);
    engine::SceneObject& panelObject = child("Panel", bottom);
    panel = &panelObject.AddComponent<ShopButtonInfoPanelBase>();
    engine::SceneObject& info = child("Info", panelObject);
    infoText = &info.AddComponent<engine::Text>();
    info.AddComponent<LocalizedText>();
    engine::SceneObject& price = child("Price", panelObject);
    priceText = &price.AddComponent<engine::Text>();
    panelButton = &panelObject.AddComponent<engine::Button>();
    // Fills the references by field name, so each string must match the member exactly, including
    // the spelling of "_buttomRoot".
    SetField(*button, "_actionButton", engine::Ref<engine::Button>(&action.AddComponent<engine::Button>()));
    SetField(*button, "_buttomRoot", engine::Ref<engine::SceneObject>(&bottom));
    SetField(*button, "_infoPanel", engine::Ref<ShopButtonInfoPanelBase>(panel));
    SetField(*panel, "_textInfo", engine::Ref<engine::Text>(infoText));
    SetField(*panel, "_textPrice", engine::Ref<engine::Text>(priceText));
    SetField(*panel, "_button", engine::Ref<engine::Button>(panelButton));
    actionObject = &action;
    bottomObject = &bottom;
    // Runs one frame once the tree is complete and the references are set, before a test body uses
    // the button.
    ui.world.Step();
  }

  // The skin has to be given before the button is shown and refreshed. The same button can be
  // given another skin afterwards; the tests hide it first.
  void Show(std::shared_ptr<DefaultSkinReward> skin) {
    button->Initialize(std::move(skin));
    button->Show();
    button->RefreshButton();
  }
  std::string InfoKey() const { return infoText->GetSceneObject().GetComponent<LocalizedText>()->LocalizationKey(); }
  // Reads the object's own flag, so the answer does not depend on whether Bottom above it is
  // hidden.
  bool InfoShown() const { return infoText->GetSceneObject().ActiveSelf(); }
  bool PriceShown() const { return priceText->GetSceneObject().ActiveSelf(); }
  // Invokes the click directly instead of tapping the screen, so it also works while the action
  // button is hidden, as it is for a locked skin that is not selected.
  void Act() {
    actionObject->GetComponent<engine::Button>()->OnClick.Invoke();
    ui.world.Step();
  }

  TestVerticalSkinButton* button = nullptr;
  ShopButtonInfoPanelBase* panel = nullptr;
  engine::Text* infoText = nullptr;
  engine::Text* priceText = nullptr;
  engine::Button* panelButton = nullptr;
  engine::SceneObject* actionObject = nullptr;
  engine::SceneObject* bottomObject = nullptr;
};

TEST_F(VerticalButtonTest, ALockedSkinsLineTellsHowItIsGot) {
  struct Case {
    const char* skin;
    bool price;
    std::string shown;  // the price text, or the info line's key
  };
  // The price line and the info line exclude each other. "gold" shows its price in coins and
  // "neon" its earned videos out of those needed, while the other two show a text by key.
  for (const Case& c : {Case{"gold", true, "500"}, Case{"neon", true, "0/3"}, Case{"dragon", false, "ChestRoomInfo"},
                        Case{"legend", false, "DayFormat"}}) {
    SCOPED_TRACE(c.skin);
    Show(AuthoredSkin(c.skin));
    EXPECT_EQ(PriceShown(), c.price);
    EXPECT_EQ(InfoShown(), !c.price);
    EXPECT_EQ(panelButton->Enabled(), c.price);
    EXPECT_EQ(c.price ? priceText->GetText() : InfoKey(), c.shown);
    EXPECT_TRUE(bottomObject->ActiveSelf());
    EXPECT_FALSE(actionObject->ActiveSelf()) << "the action button shows only while selected";
    button->Hide();
  }
  // Relies on "legend" being the last case above, since the info text still holds its line after
  // Hide(). Moving another skin to the end would break this check.
  EXPECT_EQ(infoText->GetText().find('7') != std::string::npos, true) << "the day is filled in: " << infoText->GetText();

  // Made by hand and not part of the handler's list, with None as its only way of being got.
  auto unoffered = std::make_shared<DefaultSkinReward>();
  SetField(*unoffered, "_skin", SkinValue("unoffered"));
  SetField(*unoffered, "_skinGetInfos", std::vector<SkinProgressInfo>{{SkinGetType::None, 0}});
  Show(unoffered);
  EXPECT_FALSE(bottomObject->ActiveSelf()) << "a skin not offered hides the lower part";
}

TEST_F(VerticalButtonTest, AnOwnedSkinOffersWearingAndTheWornOnePlay) {
  Show(AuthoredSkin("classic"));
  EXPECT_TRUE(button->IsActive()) << "the worn skin shows selected";
  EXPECT_TRUE(actionObject->ActiveSelf());
  EXPECT_EQ(InfoKey(), "Play");
  // Being worn and being selected together decide the line. The worn skin reads "Play" when
  // selected and "Used" when not; an owned one reads "Use" and "Unlocked".
  button->SwitchSelectionState(false);
  EXPECT_FALSE(actionObject->ActiveSelf());
  EXPECT_EQ(InfoKey(), "Used");
  int plays = 0;
  button->OnPlayButtonClicked.Add([&] { ++plays; });
  button->SelectButton(true);
  EXPECT_TRUE(actionObject->ActiveSelf());
  EXPECT_EQ(InfoKey(), "Play");
  Act();
  EXPECT_EQ(plays, 1);
  button->Hide();

  // Collecting makes the skin owned but does not put it on, so the first click on its action
  // button has something to do.
  AuthoredSkin("ronin")->Collect();
  Show(AuthoredSkin("ronin"));
  EXPECT_EQ(InfoKey(), "Unlocked");
  button->SelectButton(true);
  EXPECT_EQ(InfoKey(), "Use");
  Act();
  EXPECT_EQ(DefaultSkinResourceHandler::Instance().UsedSkin(), "ronin");
}

TEST_F(VerticalButtonTest, ACoinSkinIsBoughtOnlyWithEnoughCoinsAndIsNotWornUntilUsed) {
  Show(AuthoredSkin("gold"));
  // One coin short of the price of 500: the click must neither unlock the skin nor take anything.
  // The next coin makes exactly 500, which is enough and leaves 0.
  Coins::Instance().AddResource(499);
  Act();
  EXPECT_EQ(AuthoredSkin("gold")->CurrentSkinState(), SkinState::Locked);
  EXPECT_EQ(Balance(), 499);
  Coins::Instance().AddResource(1);
  Act();
  EXPECT_EQ(AuthoredSkin("gold")->CurrentSkinState(), SkinState::Unlocked);
  EXPECT_EQ(Balance(), 0);
  // Buying and wearing are separate clicks here, so the skin worn before stays on.
  EXPECT_EQ(DefaultSkinResourceHandler::Instance().UsedSkin(), "classic");
}

TEST_F(VerticalButtonTest, AnAdvertisementSkinCountsEarnedVideosOnlyAndUnblocksEitherWay) {
  Show(AuthoredSkin("neon"));
  // Other popups may already be open, so the blocking one is counted relative to this number.
  const size_t popups = ui.screens.ShowedPopups().size();
  struct Answer {
    std::vector<AdNotificationKind> notifications;
    const char* shown;
  };
  // Videos one, four and five are earned, so the count goes 1, 1, 1, 2, 3. The last entry's text
  // is not compared, because the skin is no longer locked by then.
  const std::vector<Answer> answers = {
      {{AdNotificationKind::RewardReceived, AdNotificationKind::Hidden}, "1/3"},
      {{AdNotificationKind::Displayed, AdNotificationKind::Hidden}, "1/3"},
      {{AdNotificationKind::DisplayFailed}, "1/3"},
      {{AdNotificationKind::RewardReceived, AdNotificationKind::Hidden}, "2/3"},
      {{AdNotificationKind::RewardReceived, AdNotificationKind::Hidden}, "2/3"},
  };
  for (const Answer& answer : answers) {
    SCOPED_TRACE(answer.shown);
    // A loaded video is announced before every click, so that each round has one to play.
    Deliver(AdNotificationKind::Loaded, kRewarded);
    Act();
    EXPECT_EQ(ui.screens.ShowedPopups().size(), popups + 1) << "blocked while the video plays";
    for (AdNotificationKind kind : answer.notifications) Deliver(kind, kRewarded);
    // The popup must be gone after an unearned video as well, or the player would stay blocked.
    // Settling first gives it time to close.
    ui.Settle();
    EXPECT_EQ(ui.screens.ShowedPopups().size(), popups);
    if (AuthoredSkin("neon")->CurrentSkinState() == SkinState::Locked) {
      EXPECT_EQ(priceText->GetText(), answer.shown);
    }
  }
  EXPECT_EQ(AuthoredSkin("neon")->CurrentSkinState(), SkinState::Unlocked) << "the third earned video makes it owned";
}

}  // namespace
