/*
 * Checks what a tap on a button sets off: a sound, a haptic pulse, an event on the bus, pointer
 * callbacks or a change of game state. Tests put the components on a bare button, set their fields
 * by name and step the world before the first tap. The results are read from the fake audio and
 * haptics backends, from a recorder subscribed to the event bus or from callbacks. Sounds
 * accumulate through a test, so they are counted as a difference from a number taken just before
 * the taps.
 */
#include <algorithm>
#include <any>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/events/events_manager.h"
#include "core/events/i_event_handler.h"
#include "core/game_state_manager.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/platform/fake_platform.h"
#include "support/set_field.h"
#include "ui/buttons/button_click_listener.h"
#include "ui/buttons/button_listener.h"
#include "ui/buttons/change_game_state_button.h"
#include "ui/buttons/demo_haptic_call_button.h"
#include "ui/buttons/haptic_button.h"
#include "ui/buttons/sound_button.h"
#include "ui_components_scene.h"

namespace {

using widgets_testing::WidgetWorld;

// Subscribes for exactly its own lifetime, so the bus holds no pointer to a recorder that has gone
// out of scope. It has to exist before the tap it is meant to hear.
class KeyRecorder : public IEventHandler {
 public:
  explicit KeyRecorder(std::string key) : _key(std::move(key)) { EventsManager::Instance().Subscribe(_key, this, false); }
  ~KeyRecorder() override { EventsManager::Instance().Unsubscribe(_key, this); }
  void OnEvent(const std::string& /*eventKey*/, const std::vector<std::any>& pars) override { parameterCounts.push_back(pars.size()); }

  // One entry per event received: the size tells how often the key came, and an entry of 0 means
  // it came without parameters.
  std::vector<size_t> parameterCounts;

 private:
  std::string _key;
};

class ButtonEffectsTest : public ::testing::Test {
 protected:
  engine::SceneObject& MakeButton() {
    engine::SceneObject& button = ui.MakeButton("Button", {260.0f, 600.0f}, {200.0f, 100.0f});
    return button;
  }
  // A running total that does not fall when a voice ends, unlike the list of voices, so tests can
  // subtract an earlier value.
  int StartedCount() { return ui.world.GetAudioBackend().StartedCount(); }
  // The clip of the voice started last; voices that ended are gone from the list.
  std::string LastStartedClip() {
    // The highest id marks the newest voice, whatever the order of the list. With no voices left
    // the result is an empty string.
    const engine::NullAudioBackend::Voice* last = nullptr;
    for (const auto& voice : ui.world.GetAudioBackend().Voices()) {
      if (last == nullptr || voice.id > last->id) last = &voice;
    }
    return last ? last->clip : std::string();
  }
  engine::FakeHaptics& Haptics() { return ui.world.GetPlatform().haptics; }

  WidgetWorld ui;
};

TEST_F(ButtonEffectsTest, EachButtonsClickDoesItsOneThing) {
  struct Case {
    std::string name;
    std::function<void(engine::SceneObject&)> setUp;
    std::string sound;                         // the clip started by the click, if any
    std::vector<engine::HapticKind> pulses;    // pulses felt
  };
  const Case cases[] = {
      {"a sound button plays its sound",
       [](engine::SceneObject& b) {
         // The field holds the bare name, while the started clip carries the "Sounds/" prefix,
         // which the button adds on the way to the audio backend.
         testing_support::SetField(b.AddComponent<SoundButton>(), "_clickSounds", std::vector<std::string>{"ButtonClick"});
       },
       "Sounds/ButtonClick", {}},
      {"a sound button with no sounds plays nothing",
       [](engine::SceneObject& b) { b.AddComponent<SoundButton>(); }, {}, {}},
      {"a haptic button pulses its kind",
       [](engine::SceneObject& b) {
         testing_support::SetField(b.AddComponent<HapticButton>(), "impactFeedbackType", engine::HapticKind::Heavy);
       },
       {}, {engine::HapticKind::Heavy}},
      {"a haptic button pulses medium unless told otherwise",
       [](engine::SceneObject& b) { b.AddComponent<HapticButton>(); }, {}, {engine::HapticKind::Medium}},
      {"a demo haptic button pulses too",
       [](engine::SceneObject& b) {
         testing_support::SetField(b.AddComponent<DemoHapticCallButton>(), "impactFeedbackType", engine::HapticKind::Success);
       },
       {}, {engine::HapticKind::Success}},
      {"a sound and a haptic button on one object both act",
       [](engine::SceneObject& b) {
         testing_support::SetField(b.AddComponent<SoundButton>(), "_clickSounds", std::vector<std::string>{"Hit"});
         testing_support::SetField(b.AddComponent<HapticButton>(), "impactFeedbackType", engine::HapticKind::Light);
       },
       "Sounds/Hit", {engine::HapticKind::Light}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::SceneObject& button = MakeButton();
    c.setUp(button);
    // Stepping before the baselines keeps anything the new components do at their start out of the
    // click's count.
    ui.world.Step();
    const int soundsBefore = StartedCount();
    Haptics().ClearPlayed();

    ui.Tap(ui.CenterOf(button));

    EXPECT_EQ(StartedCount() - soundsBefore, c.sound.empty() ? 0 : 1);
    // In a silent case the newest voice, if there is one, belongs to an earlier case, so its clip
    // says nothing about this click.
    if (!c.sound.empty()) {
      EXPECT_EQ(LastStartedClip(), c.sound);
    }
    EXPECT_EQ(Haptics().Played(), c.pulses);
    // Every case places its button at the same spot. Without removing the old one, the next tap
    // could land on a button left over from the case before.
    ui.world.GetWorld().Destroy(button);
    ui.world.Step();
  }
}

TEST_F(ButtonEffectsTest, ASoundButtonPicksAmongItsSounds) {
  engine::SceneObject& button = MakeButton();
  const std::vector<std::string> sounds{"Hit", "Jump", "Land"};
  testing_support::SetField(button.AddComponent<SoundButton>(), "_clickSounds", sounds);
  ui.world.Step();
  const int before = StartedCount();
  std::vector<std::string> heard;
  // Were the three sounds drawn evenly and independently, all twelve would match with a chance of
  // (1/3)^11, about 1 in 177,000, so a false failure is very unlikely.
  for (int i = 0; i < 12; ++i) {
    ui.Tap(ui.CenterOf(button));
    const std::string clip = LastStartedClip();
    if (std::find(heard.begin(), heard.end(), clip) == heard.end()) heard.push_back(clip);
  }
  EXPECT_EQ(StartedCount() - before, 12);
  EXPECT_GT(heard.size(), 1u) << "twelve clicks that all picked the same sound";
  for (const std::string& clip : heard) {
    // Cuts the seven characters of "Sounds/" before looking the name up, since the list holds bare
    // names.
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), clip.substr(std::string("Sounds/").size())), sounds.end()) << clip;
  }
}

TEST_F(ButtonEffectsTest, AHapticButtonIsStillWhileVibrationIsSwitchedOff) {
  engine::SceneObject& button = MakeButton();
  button.AddComponent<HapticButton>();
  ui.world.Step();
  // Switched off at the haptics backend, not on the button, which stays enabled and is still
  // tapped.
  Haptics().SetEnabled(false);
  ui.Tap(ui.CenterOf(button));
  EXPECT_TRUE(Haptics().Played().empty());
}

TEST_F(ButtonEffectsTest, ADemoHapticButtonNamesItsPulseKind) {
  engine::SceneObject& button = MakeButton();
  engine::SceneObject& label = ui.MakeRect("Label", {0.0f, 0.0f}, {200.0f, 100.0f}, &button);
  auto& text = label.AddComponent<engine::Text>();
  auto& demo = button.AddComponent<DemoHapticCallButton>();
  testing_support::SetField(demo, "impactFeedbackType", engine::HapticKind::Selection);
  testing_support::SetField(demo, "_hapticNameText", engine::Ref<engine::Text>(&text));
  ui.world.Step();
  // No tap is made: the label must already show the kind's name after the step in which the
  // component starts.
  EXPECT_EQ(text.GetText(), "Selection");
}

TEST_F(ButtonEffectsTest, AClickListenerSendsItsKeyOnlyWhileEnabled) {
  engine::SceneObject& button = MakeButton();
  auto& listener = button.AddComponent<ButtonClickListener>();
  testing_support::SetField(listener, "_key", std::string("Widgets/TestClick"));
  KeyRecorder recorder("Widgets/TestClick");
  ui.world.Step();

  ui.Tap(ui.CenterOf(button));
  EXPECT_EQ(recorder.parameterCounts, (std::vector<size_t>{0}));
  // Disabling has to drop the click subscription and enabling has to restore exactly one. If the
  // old one survived, the last tap would be heard twice and the count would reach 3 instead of 2.
  listener.SetEnabled(false);
  ui.Tap(ui.CenterOf(button));
  EXPECT_EQ(recorder.parameterCounts.size(), 1u);
  listener.SetEnabled(true);
  ui.Tap(ui.CenterOf(button));
  EXPECT_EQ(recorder.parameterCounts.size(), 2u) << "wired once again, not twice";
}

TEST_F(ButtonEffectsTest, AButtonListenerReportsDownUpAndClickAsThePointerDoes) {
  engine::SceneObject& button = MakeButton();
  auto& listener = button.AddComponent<ButtonListener>();
  std::vector<std::string> heard;
  listener.EventPointerDown.Add([&] { heard.push_back("down"); });
  listener.EventPointerUp.Add([&] { heard.push_back("up"); });
  listener.EventPointerClick.Add([&] { heard.push_back("click"); });
  ui.world.Step();
  const glm::vec2 center = ui.CenterOf(button);

  ui.Tap(center);
  EXPECT_EQ(heard, (std::vector<std::string>{"down", "up", "click"}));

  heard.clear();
  ui.Down(center);
  // The pointer leaves the button before it is released. The up still reaches the listener that
  // took the down, but a click needs the release to happen over the button.
  ui.world.GetInput().QueuePointer(engine::PointerPhase::Move, {20.0f, 20.0f});
  ui.world.Step();
  ui.Up({20.0f, 20.0f});
  EXPECT_EQ(heard, (std::vector<std::string>{"down", "up"})) << "released elsewhere: no click";
}

TEST_F(ButtonEffectsTest, AStateButtonAimedAtTheCurrentStateChangesNothing) {
  engine::SceneObject& button = MakeButton();
  auto& stateButton = button.AddComponent<ChangeGameStateButton>();
  GameStateManager& states = GameStateManager::Instance();
  int changes = 0;
  states.OnGameStateChanged.Add([&](GameState) { ++changes; });
  ui.world.Step();
  // The target is read from the manager, so the test holds whichever state is current. The counter
  // was attached before the step, so a change made while the component starts would be caught too.
  testing_support::SetField(stateButton, "_switchState", states.GetGameState());
  stateButton.Show();
  ui.Tap(ui.CenterOf(button));
  EXPECT_EQ(changes, 0);
}

}  // namespace
