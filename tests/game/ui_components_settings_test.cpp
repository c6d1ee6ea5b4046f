/*
 * Checks the authored settings panel: its gear folds and unfolds three toggles, and the toggles
 * switch music, effects and vibration and show their state in a label. ShowPanel places the
 * template and takes it through create and show as a screen would; after that the tests tap by
 * path and step the world. Animation checks count scaled time from just after the tap on the gear.
 * The restart test runs two worlds one after the other over the same data folder, each with its
 * own haptics service registered before the panel appears.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/platform/fake_haptics.h"
#include "engine/platform/fake_platform.h"
#include "engine/storage/posix_file_system.h"
#include "engine/storage/preferences.h"
#include "presentation/sound/sound_manager.h"
#include "support/set_field.h"
#include "ui/components/animated_settings_component.h"
#include "ui_components_scene.h"

namespace {

using widgets_testing::WidgetWorld;

// Place names the copy after the template, which is why the lookups below start with
// SettingsPanel.
constexpr const char* kPanel = "Widgets/SettingsPanel";
// The order matters: the unfold test expects the toggles to start growing in this sequence.
const std::string kToggles[] = {"MusicButton", "SoundButton", "VibrationButton"};

// The vibration switch kept in stored preferences of the world's data folder, as on a device.
struct StoredHaptics {
  explicit StoredHaptics(testing_support::TestWorld& world)
      : preferences(world.DataDir(), fileSystem), haptics(&preferences) {
    world.GetEngine().SetService<engine::Haptics>(&haptics);
  }
  // Members are built in this order and destroyed in reverse. The preferences use the file system
  // and the haptics point at the preferences, so reordering them would hand out objects not yet
  // constructed.
  engine::PosixFileSystem fileSystem;
  engine::Preferences preferences;
  engine::FakeHaptics haptics;
};

// Holds no world of its own. Each test makes one, so the restart test can run two and the language
// test can set up the device first.
class SettingsPanelTest : public ::testing::Test {
 protected:
  // Places the authored panel and runs its screen's create and show.
  AnimatedSettingsComponent& ShowPanel(WidgetWorld& ui, float scalingDuration = 0.3f, float delay = 0.1f) {
    engine::SceneObject& root = ui.Place(kPanel);
    auto* panel = root.GetComponent<AnimatedSettingsComponent>();
    EXPECT_NE(panel, nullptr);
    // Both timings are written before the first step and before Create, so the panel does not
    // start out on the template's values.
    testing_support::SetField(*panel, "_scalingDuration", scalingDuration);
    testing_support::SetField(*panel, "_delayBetweenShowButtons", delay);
    ui.world.Step();
    ui.CreateComponents(root);
    ui.world.Step(2);
    // Recorded between create and show, because after the show and the wait below a panel that had
    // folded slowly would look the same.
    createdClosed = !ButtonsShown(ui) && Fill(ui) == 0.0f && ScaleOf(ui, kToggles[0]) == 0.0f;
    ui.ShowComponents();
    // Longer than the default 0.3 second fold, so an animation started by the show is over before
    // a test begins.
    ui.world.StepRealSeconds(0.5);
    return *panel;
  }

  bool createdClosed = false;

  static float ScaleOf(WidgetWorld& ui, const std::string& toggle) {
    engine::SceneObject* object = ui.Find("SettingsPanel/Buttons/" + toggle);
    // A missing toggle gives -1, which equals no scale the tests expect, on top of the failure
    // Find has already recorded.
    return object ? object->GetTransform().LocalScale().x : -1.0f;
  }
  static bool ButtonsShown(WidgetWorld& ui) {
    engine::SceneObject* buttons = ui.Find("SettingsPanel/Buttons");
    return buttons != nullptr && buttons->ActiveSelf();
  }
  static float Fill(WidgetWorld& ui) {
    return ui.Find("SettingsPanel/Background")->GetComponent<engine::UiImage>()->FillAmount();
  }
  static std::string LabelOf(WidgetWorld& ui, const std::string& toggle) {
    return ui.Find("SettingsPanel/Buttons/" + toggle + "/Label")->GetComponent<engine::Text>()->GetText();
  }
  // Steps until this much scaled time has passed since `from`.
  static void StepUntil(WidgetWorld& ui, double from, double seconds) {
    while (ui.world.GetTime().TimeSinceStart() < from + seconds) ui.world.Step();
  }
};

TEST_F(SettingsPanelTest, StartsClosedAtOnceThenTheGearUnfoldsTheTogglesOneAfterAnother) {
  WidgetWorld ui;
  AnimatedSettingsComponent& panel = ShowPanel(ui);
  EXPECT_TRUE(createdClosed) << "closed on creation without waiting for the fold";
  EXPECT_FALSE(panel.IsOpen());
  EXPECT_FALSE(ButtonsShown(ui));
  EXPECT_FLOAT_EQ(Fill(ui), 0.0f);

  ui.Tap("SettingsPanel/GearButton");
  // Tap runs two steps, one for the press and one for the release, so the clock is read after it.
  const double opened = ui.world.GetTime().TimeSinceStart();
  EXPECT_TRUE(panel.IsOpen());
  EXPECT_TRUE(ButtonsShown(ui));

  // With a 0.1 second delay the toggles start at 0, 0.1 and 0.2 seconds. The checks at 0.05, 0.15
  // and 0.25 fall between those starts, so each sees one more toggle growing.
  StepUntil(ui, opened, 0.05);
  EXPECT_GT(ScaleOf(ui, kToggles[0]), 0.0f);
  EXPECT_FLOAT_EQ(ScaleOf(ui, kToggles[1]), 0.0f) << "the second waits a tenth of a second";
  StepUntil(ui, opened, 0.15);
  EXPECT_GT(ScaleOf(ui, kToggles[1]), 0.0f);
  EXPECT_FLOAT_EQ(ScaleOf(ui, kToggles[2]), 0.0f);
  StepUntil(ui, opened, 0.25);
  EXPECT_GT(ScaleOf(ui, kToggles[2]), 0.0f);

  // The last toggle starts at 0.2 and takes 0.3 seconds, so everything is open by 0.5.
  StepUntil(ui, opened, 0.7);
  for (const std::string& toggle : kToggles) EXPECT_FLOAT_EQ(ScaleOf(ui, toggle), 1.0f) << toggle;
  EXPECT_FLOAT_EQ(Fill(ui), 1.0f);
}

TEST_F(SettingsPanelTest, ClosingFoldsEveryToggleAtOnceAndHidesThemAfterTheFold) {
  WidgetWorld ui;
  AnimatedSettingsComponent& panel = ShowPanel(ui);
  ui.Tap("SettingsPanel/GearButton");
  ui.world.StepRealSeconds(1.0);

  ui.Tap("SettingsPanel/GearButton");
  const double closed = ui.world.GetTime().TimeSinceStart();
  EXPECT_FALSE(panel.IsOpen());
  StepUntil(ui, closed, 0.05);
  for (const std::string& toggle : kToggles) {
    EXPECT_LT(ScaleOf(ui, toggle), 1.0f) << toggle;
    EXPECT_FLOAT_EQ(ScaleOf(ui, toggle), ScaleOf(ui, kToggles[0])) << "all together: " << toggle;
  }
  // The fold takes 0.3 seconds. The buttons must still be active just before that, or they would
  // vanish mid-animation, and inactive just after.
  StepUntil(ui, closed, 0.25);
  EXPECT_TRUE(ButtonsShown(ui));
  StepUntil(ui, closed, 0.35);
  EXPECT_FALSE(ButtonsShown(ui));
  EXPECT_FLOAT_EQ(ScaleOf(ui, kToggles[2]), 0.0f);
}

TEST_F(SettingsPanelTest, ReopeningDuringTheFoldKeepsTheTogglesShown) {
  WidgetWorld ui;
  AnimatedSettingsComponent& panel = ShowPanel(ui);
  ui.Tap("SettingsPanel/GearButton");
  ui.world.StepRealSeconds(1.0);
  ui.Tap("SettingsPanel/GearButton");
  // A few steps put the next tap inside the fold, while the switch-off is still pending.
  ui.world.Step(3);
  ui.Tap("SettingsPanel/GearButton");
  EXPECT_TRUE(panel.IsOpen());
  // One second runs well past the moment the first fold would have switched the buttons off, and
  // past the end of the new unfold.
  ui.world.StepRealSeconds(1.0);
  EXPECT_TRUE(ButtonsShown(ui)) << "the pending switch-off was cancelled";
  for (const std::string& toggle : kToggles) EXPECT_FLOAT_EQ(ScaleOf(ui, toggle), 1.0f) << toggle;
}

TEST_F(SettingsPanelTest, HidingTheScreenFoldsThePanelAndTheNextShowKeepsItClosed) {
  WidgetWorld ui;
  AnimatedSettingsComponent& panel = ShowPanel(ui);
  ui.Tap("SettingsPanel/GearButton");
  ui.world.StepRealSeconds(1.0);
  // The panel is open here and no gear tap follows, so the hide alone has to close it, and IsOpen
  // must change without a step.
  ui.HideComponents();
  EXPECT_FALSE(panel.IsOpen());
  ui.world.StepRealSeconds(1.0);
  // Runs initialise and show again without a second create, as when a screen is reopened.
  ui.ShowComponents();
  ui.world.StepRealSeconds(1.0);
  EXPECT_FALSE(ButtonsShown(ui));
}

TEST_F(SettingsPanelTest, TheGearPressesInWithTheSharedPressSettings) {
  WidgetWorld ui;
  ShowPanel(ui);
  engine::SceneObject* gear = ui.Find("SettingsPanel/GearButton");
  ASSERT_NE(gear, nullptr);
  // Taken before the press, so the release lands on the same point whatever the gear's scale is by
  // then.
  const glm::vec2 at = ui.CenterOf(*gear);
  ui.Down(at);
  ui.world.StepRealSeconds(0.2);
  // The test sets no press settings; 0.92 comes with the authored panel.
  EXPECT_FLOAT_EQ(gear->GetTransform().LocalScale().x, 0.92f);
  ui.Up(at);
  ui.world.StepRealSeconds(0.3);
  EXPECT_FLOAT_EQ(gear->GetTransform().LocalScale().x, 1.0f);
}

TEST_F(SettingsPanelTest, TogglesSwitchMusicEffectsAndVibrationAndKeepThemAcrossARestart) {
  // Declared outside both blocks so that the folder outlives the first world and the second one
  // opens what it stored.
  testing_support::TempFolder data;
  {
    auto world = std::make_unique<testing_support::TestWorld>(1, data.Path());
    StoredHaptics stored(*world);
    // The world moves into ui but stays at the same address. As ui is declared after stored, it is
    // destroyed first, so the haptics outlive the world they were registered with.
    WidgetWorld ui(std::move(world));
    ShowPanel(ui);
    // In a new folder every switch starts on. Searching for ON is enough, as none of the three OFF
    // labels contains those letters.
    for (const std::string& toggle : kToggles) EXPECT_EQ(LabelOf(ui, toggle).find("ON") != std::string::npos, true) << toggle;

    ui.Tap("SettingsPanel/GearButton");
    // The toggles have to unfold first, because Tap by path requires an interactable object.
    ui.world.StepRealSeconds(1.0);
    for (const std::string& toggle : kToggles) ui.Tap("SettingsPanel/Buttons/" + toggle);

    EXPECT_FALSE(SoundManager::Instance().IsAudioEnabled());
    EXPECT_FALSE(SoundManager::Instance().IsSfxEnabled());
    EXPECT_FALSE(stored.haptics.Enabled());
    EXPECT_EQ(LabelOf(ui, "MusicButton"), "MUSIC OFF");
    EXPECT_EQ(LabelOf(ui, "SoundButton"), "SOUND OFF");
    EXPECT_EQ(LabelOf(ui, "VibrationButton"), "HAPTICS OFF");
  }
  {
    auto world = std::make_unique<testing_support::TestWorld>(1, data.Path());
    StoredHaptics stored(*world);
    WidgetWorld ui(std::move(world));
    ShowPanel(ui);
    EXPECT_FALSE(SoundManager::Instance().IsAudioEnabled());
    EXPECT_FALSE(SoundManager::Instance().IsSfxEnabled());
    EXPECT_FALSE(stored.haptics.Enabled());
    EXPECT_EQ(LabelOf(ui, "MusicButton"), "MUSIC OFF") << "the look follows the stored switch on show";
    EXPECT_EQ(LabelOf(ui, "VibrationButton"), "HAPTICS OFF");

    ui.Tap("SettingsPanel/GearButton");
    ui.world.StepRealSeconds(1.0);
    // Only music and vibration are switched back, so effects staying off shows that the switches
    // are independent.
    ui.Tap("SettingsPanel/Buttons/MusicButton");
    ui.Tap("SettingsPanel/Buttons/VibrationButton");
    EXPECT_TRUE(SoundManager::Instance().IsAudioEnabled());
    EXPECT_FALSE(SoundManager::Instance().IsSfxEnabled());
    EXPECT_TRUE(stored.haptics.Enabled());
    EXPECT_EQ(LabelOf(ui, "MusicButton"), "MUSIC ON");
  }
}

TEST_F(SettingsPanelTest, TheTogglesSpeakTheDevicesLanguage) {
  auto world = std::make_unique<testing_support::TestWorld>();
  // The language is set before the panel is placed, so its labels are in Russian from the first
  // show.
  world->GetPlatform().device.language = {"ru", "", ""};
  WidgetWorld ui(std::move(world));
  ShowPanel(ui);
  EXPECT_EQ(LabelOf(ui, "MusicButton"), "МУЗЫКА: ВКЛ");
  ui.Tap("SettingsPanel/GearButton");
  ui.world.StepRealSeconds(1.0);
  ui.Tap("SettingsPanel/Buttons/MusicButton");
  EXPECT_EQ(LabelOf(ui, "MusicButton"), "МУЗЫКА: ВЫКЛ");
}

}  // namespace
