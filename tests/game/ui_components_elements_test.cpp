/*
 * Checks the small UI components that switch looks, gate visibility or delay a button, along with
 * the table that rates a ratio. Most tests run through a list of cases, building a new object for
 * each, setting its serialized fields by name and comparing the engine components it drives.
 * Time-dependent elements are advanced in real seconds, so their checks hang on the sum of the
 * steps taken since Show. Objects are destroyed and the world stepped between cases, so one case
 * does not leak into the next.
 */
#include <any>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/events/events_manager.h"
#include "core/events/i_event_handler.h"
#include "core/statistics_manager.h"
#include "support/set_field.h"
#include "ui/components/condition_ui_element.h"
#include "ui/components/delayed_show_ui_element.h"
#include "ui/components/successful_action_settings.h"
#include "ui/components/switchable_ui_button.h"
#include "ui/components/switchable_ui_button_element.h"
#include "ui/components/switchable_ui_group_element.h"
#include "ui/components/switchable_ui_image_element.h"
#include "ui/components/switchable_ui_text_element.h"
#include "ui_components_scene.h"

namespace {

using testing_support::SetField;
using widgets_testing::WidgetWorld;

const glm::vec4 kOn{0.1f, 0.9f, 0.2f, 1.0f};
const glm::vec4 kOff{0.5f, 0.5f, 0.5f, 1.0f};
// Opaque white, since a single value fills all four channels. The tests never set a colour on the
// image or label themselves, so this is also the engine's default that must survive.
const glm::vec4 kAuthored{1.0f};

class ElementsTest : public ::testing::Test {
 protected:
  WidgetWorld ui;
};

// The type is a bit mask: 1 switches the colour, 2 switches the content, 3 does both and 0 leaves
// everything alone. Content means the sprite for the image element and the string for the text
// element.
TEST_F(ElementsTest, ImageAndTextElementsSwitchWhatTheirTypeBitsName) {
  struct Case {
    int32_t type;
    bool active;
    glm::vec4 colour;
    std::string sprite;  // image element
    std::string text;    // text element
  };
  const Case cases[] = {
      {0, true, kAuthored, "authored", "authored"},   {1, true, kOn, "authored", "authored"},
      {1, false, kOff, "authored", "authored"},       {2, true, kAuthored, "builtin:circle", "On"},
      {2, false, kAuthored, "builtin:white", "Off"},  {3, true, kOn, "builtin:circle", "On"},
      {3, false, kOff, "builtin:white", "Off"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("type " + std::to_string(c.type) + (c.active ? " on" : " off"));
    engine::SceneObject& object = ui.MakeRect("Element", {0.0f, 0.0f}, {10.0f, 10.0f});
    auto& image = object.AddComponent<engine::UiImage>();
    // A marker that neither switch state uses, so finding it afterwards proves the sprite was left
    // alone. The label's text works the same way.
    image.SetSprite("authored");
    engine::SceneObject& labelObject = ui.MakeRect("Label", {0.0f, 0.0f}, {10.0f, 10.0f}, &object);
    auto& label = labelObject.AddComponent<engine::Text>();
    label.SetText("authored");

    auto& imageElement = object.AddComponent<SwitchableUiImageElement>();
    SetField(imageElement, "_image", engine::Ref<engine::UiImage>(&image));
    SetField(imageElement, "_type", static_cast<SwitchableUiImageElement::SwitchType>(c.type));
    SetField(imageElement, "_enableColor", kOn);
    SetField(imageElement, "_disableColor", kOff);
    imageElement.SetupCustomSprites("builtin:circle", "builtin:white");

    auto& textElement = labelObject.AddComponent<SwitchableUiTextElement>();
    SetField(textElement, "_text", engine::Ref<engine::Text>(&label));
    SetField(textElement, "_type", static_cast<SwitchableUiTextElement::SwitchType>(c.type));
    SetField(textElement, "_enableColor", kOn);
    SetField(textElement, "_disableColor", kOff);
    SetField(textElement, "_enableText", std::string("On"));
    SetField(textElement, "_disableText", std::string("Off"));

    // Through a group, as a screen switches a whole row.
    auto& group = object.AddComponent<SwitchableUiGroupElement>();
    // One call on the group must reach both elements. They sit on different objects, the label
    // being a child of the image's object.
    SetField(group, "_switchableUiElements",
             std::vector<engine::Ref<SwitchableUiElementBase>>{&imageElement, &textElement});
    group.SwitchActivity(c.active);

    EXPECT_EQ(image.Color(), c.colour);
    EXPECT_EQ(image.SpritePath(), c.sprite);
    EXPECT_EQ(label.Color(), c.colour);
    EXPECT_EQ(label.GetText(), c.text);
    ui.world.GetWorld().Destroy(object);
    ui.world.Step();
  }
}

TEST_F(ElementsTest, AButtonElementSwitchesInteractivityOrTheButtonItself) {
  using Type = SwitchableUiButtonElement::SwitchType;
  struct Case {
    Type type;
    bool active;
    bool interactable;
    bool enabled;
  };
  // Interactable changes only whether the button reacts and leaves the component enabled, while
  // Enabling does the reverse. None changes neither, even when switched off.
  const Case cases[] = {
      {Type::None, false, true, true},          {Type::Interactable, false, false, true},
      {Type::Interactable, true, true, true},   {Type::Enabling, false, true, false},
      {Type::Enabling, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.type)) + (c.active ? " on" : " off"));
    engine::SceneObject& object = ui.MakeButton("Button", {0.0f, 0.0f}, {10.0f, 10.0f});
    auto* button = object.GetComponent<engine::Button>();
    auto& element = object.AddComponent<SwitchableUiButtonElement>();
    SetField(element, "_button", engine::Ref<engine::Button>(button));
    SetField(element, "_switchType", c.type);
    // Going through the opposite state first makes the second call do real work. A new button is
    // already interactable and enabled, so the "on" cases would otherwise pass without any
    // switching.
    element.SwitchActivity(!c.active);
    element.SwitchActivity(c.active);
    EXPECT_EQ(button->Interactable(), c.interactable);
    EXPECT_EQ(button->Enabled(), c.enabled);
    ui.world.GetWorld().Destroy(object);
    ui.world.Step();
  }
}

TEST_F(ElementsTest, ASwitchableButtonShowsItsOwnersStateAndListensOnlyWhileShown) {
  engine::SceneObject& object = ui.MakeButton("Toggle", {200.0f, 500.0f}, {200.0f, 100.0f});
  engine::SceneObject& labelObject = ui.MakeRect("Label", {0.0f, 0.0f}, {200.0f, 100.0f}, &object);
  auto& label = labelObject.AddComponent<engine::Text>();
  auto& toggle = object.AddComponent<SwitchableUiButton>();
  SetField(toggle, "_enabledImage", std::string("builtin:circle"));
  SetField(toggle, "_disabledImage", std::string("builtin:white"));
  SetField(toggle, "_text", engine::Ref<engine::Text>(&label));
  SetField(toggle, "_enabledText", std::string("ON"));
  SetField(toggle, "_disabledText", std::string("OFF"));
  SetField(toggle, "_enabledColor", kOn);
  SetField(toggle, "_disabledColor", kOff);
  ui.world.Step();

  bool state = true;
  int clicks = 0;
  // The first callback is the click action, the second the query for the state. The toggle keeps
  // no state of its own here: the click flips the variable and the look has to follow the query.
  toggle.Initialize([&] { ++clicks, state = !state; }, [&] { return state; });
  ui.CreateComponents(*ui.canvas);
  ui.ShowComponents();
  auto* image = object.GetComponent<engine::UiImage>();
  EXPECT_EQ(image->SpritePath(), "builtin:circle");
  EXPECT_EQ(label.GetText(), "ON");

  // The state starts as true, so this click makes it false and the look changes from circle and
  // "ON" to white and "OFF".
  ui.Tap("Toggle");
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(image->SpritePath(), "builtin:white") << "the look the query gives after the step";
  EXPECT_EQ(label.GetText(), "OFF");
  EXPECT_EQ(label.Color(), kOff);

  // Show runs a second time with no Hide before it. A second subscription would let the next tap
  // count twice and give 3 clicks.
  ui.ShowComponents();  // shown again: wired once, not twice
  ui.Tap("Toggle");
  EXPECT_EQ(clicks, 2);

  ui.HideComponents();
  ui.Tap("Toggle");
  EXPECT_EQ(clicks, 2) << "hidden, the click is not heard";
}

TEST_F(ElementsTest, AConditionElementShowsOnceTheCountersReachItsTargets) {
  using Info = ConditionUiElement::ConditionInfo;
  // The counters sit in a shared manager, and the whole table below is worked out for 3 battles
  // and 1 completed level.
  StatisticsManager::Instance().SetBattlesCount(3);
  StatisticsManager::Instance().SetCompletedLevelsCount(1);
  struct Case {
    std::string name;
    std::vector<Info> conditions;
    bool useOr;
    bool shown;
  };
  // A condition holds once its counter is at least the target: 3 battles meet a target of 3 but
  // not 4. None entries are dropped before the rest is combined, which matters with or, where a
  // None that counted as true would show the element. An empty list shows it, and an unknown type
  // fails even with a target of 0.
  const Case cases[] = {
      {"no conditions", {}, false, true},
      {"only None entries", {{"None", 50}, {"None", 9}}, false, true},
      {"battles reached", {{"BattlesCount", 3}}, false, true},
      {"battles not reached", {{"BattlesCount", 4}}, false, false},
      {"wins count completed levels", {{"WinsCount", 1}}, false, true},
      {"all must hold", {{"BattlesCount", 3}, {"WinsCount", 2}}, false, false},
      {"one is enough with or", {{"BattlesCount", 3}, {"WinsCount", 2}}, true, true},
      {"none holds with or", {{"BattlesCount", 9}, {"WinsCount", 2}}, true, false},
      {"None is skipped with or", {{"None", 0}, {"WinsCount", 2}}, true, false},
      {"an unknown type never holds", {{"KillsCount", 0}}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::SceneObject& object = ui.MakeRect("Conditional", {0.0f, 0.0f}, {10.0f, 10.0f});
    auto& element = object.AddComponent<ConditionUiElement>();
    SetField(element, "currentConditions", c.conditions);
    SetField(element, "useOr", c.useOr);
    // Starts from the opposite of the expected state, so Show has to change something in every
    // case.
    object.SetActive(!c.shown);
    element.Show();
    EXPECT_EQ(object.ActiveSelf(), c.shown);
    ui.world.GetWorld().Destroy(object);
    ui.world.Step();
  }
}

TEST_F(ElementsTest, ADelayedElementStaysClearAndDeafForItsDelayThenFadesInOnRealTime) {
  engine::SceneObject& object = ui.MakeButton("Delayed", {200.0f, 500.0f}, {200.0f, 100.0f});
  auto& group = object.AddComponent<engine::CanvasGroup>();
  auto& element = object.AddComponent<DelayedShowUiElement>();
  // Together they set the timeline: clear and deaf until 1.0 seconds after Show, then fading until
  // 1.5.
  SetField(element, "_delayToShowButton", 1.0f);
  SetField(element, "_durationToShowButton", 0.5f);
  ui.world.Step();
  ui.world.GetEngine().GetTime().SetTimeScale(0.0f);  // real time: a frozen game still shows it

  element.Show();
  EXPECT_FLOAT_EQ(group.Alpha(), 0.0f);
  EXPECT_FALSE(group.Interactable());
  ui.world.StepRealSeconds(0.9);
  EXPECT_FLOAT_EQ(group.Alpha(), 0.0f);
  EXPECT_FALSE(group.Interactable());
  // Asks the UI system as well, which shows that the group's flag really blocks the button beneath
  // it.
  EXPECT_FALSE(ui.world.GetUi().IsInteractable(object));

  // 1.1 seconds since Show: the delay is over, so the button already reacts, but the fade is only
  // 0.1 seconds in.
  ui.world.StepRealSeconds(0.2);
  EXPECT_TRUE(group.Interactable());
  EXPECT_GT(group.Alpha(), 0.0f);
  EXPECT_LT(group.Alpha(), 1.0f) << "fading in over half a second";
  // 1.7 seconds in all, past the end of the fade at 1.5.
  ui.world.StepRealSeconds(0.6);
  EXPECT_FLOAT_EQ(group.Alpha(), 1.0f);

  // Hidden before its delay is over, it never turns interactable.
  element.Show();
  // Hidden halfway through the delay. The next wait goes to 2.0 seconds after Show, beyond both
  // delay and fade, so a start that was still pending would be seen.
  ui.world.StepRealSeconds(0.5);
  element.Hide();
  ui.world.StepRealSeconds(1.5);
  EXPECT_FALSE(group.Interactable());
  EXPECT_FLOAT_EQ(group.Alpha(), 0.0f);
}

TEST_F(ElementsTest, ADelayedElementWithoutAutomaticControlWaitsForItsOwner) {
  engine::SceneObject& object = ui.MakeRect("Delayed", {0.0f, 0.0f}, {10.0f, 10.0f});
  auto& group = object.AddComponent<engine::CanvasGroup>();
  auto& element = object.AddComponent<DelayedShowUiElement>();
  // With this off, Show leaves the group as it is and the owner calls HideElement when it wants a
  // change.
  SetField(element, "_isAutomaticControl", false);
  SetField(element, "_durationToShowButton", 0.25f);
  ui.world.Step();
  element.Show();
  EXPECT_FLOAT_EQ(group.Alpha(), 1.0f) << "untouched";

  element.HideElement(0.5f);
  EXPECT_FLOAT_EQ(group.Alpha(), 1.0f);
  // The first check after the call shows that nothing jumps at once. One second is more than the
  // 0.5 passed in and the 0.25 set as duration added together, so the fade must be finished.
  ui.world.StepRealSeconds(1.0);
  EXPECT_FLOAT_EQ(group.Alpha(), 0.0f);
  EXPECT_FALSE(group.Interactable());
}

TEST(SuccessfulActionSettingsTest, TheFirstZoneReachingTheRatioRatesIt) {
  SuccessfulActionSettings settings;
  // The zones are searched in order and the first limit not below the ratio wins, so they are
  // listed from small to large. For 0.5 the limit 0.2 is too low and 0.6 fits, giving Medium.
  // Limits are inclusive, as 0.2 is still Perfect, and 1.01 passes the last one and gives None.
  settings.actions = {{SuccessfulActionType::Perfect, 0.2f},
                      {SuccessfulActionType::Medium, 0.6f},
                      {SuccessfulActionType::Bad, 1.0f}};
  const std::pair<float, SuccessfulActionType> cases[] = {
      {0.0f, SuccessfulActionType::Perfect}, {0.2f, SuccessfulActionType::Perfect},
      {0.5f, SuccessfulActionType::Medium},  {0.61f, SuccessfulActionType::Bad},
      {1.0f, SuccessfulActionType::Bad},     {1.01f, SuccessfulActionType::None},
  };
  for (auto [ratio, type] : cases) EXPECT_EQ(settings.TypeForRatio(ratio), type) << ratio;
  // With no zones there is nothing to match, so even a ratio of 0 is rated None.
  EXPECT_EQ(SuccessfulActionSettings{}.TypeForRatio(0.0f), SuccessfulActionType::None);
}

}  // namespace
