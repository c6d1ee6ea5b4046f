// The stage screens' head-up display, on the throwing tutorial with its three
// enemies walking at the thrower: a marker over every stage target on each of
// the four stage screens, and the kills counter of the throwing stage.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "characters/health/health_component.h"
#include "engine/ui/text.h"
#include "levels/level_targets_controller.h"
#include "ui/hud/characters_targets_ui_controller.h"
#include "ui/hud/minigame_enemies_left_ui_controller.h"
#include "ui/screens/stages/character_slicing_screen.h"
#include "ui/screens/stages/flight_slicer_screen.h"
#include "ui/screens/stages/targeting_flight_slicer_screen.h"
#include "vantrel_stage_world.h"

namespace {

// The readers take a screen as argument, because each stage screen carries its own marker
// controller, unlike the plain game screen fixture, which always reads one screen.
class HudStageScreensTest : public vantrel_testing::VantrelStageTest {
 protected:
  std::vector<CharacterTargetUiElement*> MarkersOn(ScreenBase& screen) {
    auto* markers = screen.GetSceneObject().GetComponent<CharactersTargetsUiController>();
    EXPECT_NE(markers, nullptr) << screen.GetSceneObject().Name();
    // A missing controller fails the test without ending it, and the empty list keeps the caller
    // from reading through null.
    return markers ? markers->Markers() : std::vector<CharacterTargetUiElement*>{};
  }
  std::string CounterOf(ScreenBase& screen) {
    auto* counter = screen.GetSceneObject().GetComponent<MinigameEnemiesLeftUiController>();
    EXPECT_NE(counter, nullptr) << screen.GetSceneObject().Name();
    engine::Text* label = nullptr;
    for (engine::Text* text : screen.GetSceneObject().GetComponentsInChildren<engine::Text>(true)) {
      // The label is found by its object name on the whole screen; with several of that name the
      // last would be read, so a second text called Count would disturb this.
      if (text->GetSceneObject().Name() == "Count") label = text;
    }
    EXPECT_NE(label, nullptr) << screen.GetSceneObject().Name();
    return label ? label->GetText() : std::string();
  }
  // Read afresh on each call, so the list changes as targets die.
  std::vector<CharacterBase*> Targets() { return Level().TargetsController()->CurrentTargetCharacters(); }
};

TEST_F(HudStageScreensTest, TheThrowingScreenMarksEveryEnemyAndCountsTheKills) {
  VantrelScreen& screen = *StageScreen();
  // Checks the number of enemies first, since the literal counter texts below rest on there being
  // three.
  ASSERT_EQ(Targets().size(), static_cast<size_t>(vantrel_testing::kStageEnemies));
  std::vector<CharacterTargetUiElement*> markers = MarkersOn(screen);
  ASSERT_EQ(markers.size(), Targets().size());
  // Markers stand in the order of the targets, not merely in equal number.
  for (size_t i = 0; i < markers.size(); ++i) EXPECT_EQ(markers[i]->Character(), Targets()[i]);
  EXPECT_EQ(CounterOf(screen), "0/3");

  // Kept before the kill, because Targets()[0] read afterwards may be another character.
  CharacterBase* first = Targets()[0];
  first->HealthComponent()->ForceKill(CharacterKillType::Ragdoll);
  ui.world.Step();
  EXPECT_EQ(CounterOf(screen), "1/3");
  // Fetched again, as the list taken before the kill still holds a pointer to the marker that has
  // gone.
  markers = MarkersOn(screen);
  ASSERT_EQ(markers.size(), 2u);
  for (CharacterTargetUiElement* marker : markers) EXPECT_NE(marker->Character(), first) << "the dead one's marker is gone";
}

TEST_F(HudStageScreensTest, EveryStageScreenMarksTheTargetsWhileItShows) {
  const size_t targets = Targets().size();
  // With no targets the comparison of counts below would pass as 0 == 0 without testing anything.
  ASSERT_GT(targets, 0u);
  struct Case {
    const char* name;
    // A plain function pointer, so the lambdas must capture nothing, and each names ScreenBase* as
    // its return type because a lambda returning the derived pointer would not convert.
    ScreenBase* (*show)(ScreensManager&);
  };
  const Case cases[] = {
      {"CharacterSlicingScreen", [](ScreensManager& s) -> ScreenBase* { return s.ShowScreen<CharacterSlicingScreen>(); }},
      {"TargetingFlightSlicerScreen",
       [](ScreensManager& s) -> ScreenBase* { return s.ShowScreen<TargetingFlightSlicerScreen>(); }},
      {"FlightSlicerScreen", [](ScreensManager& s) -> ScreenBase* { return s.ShowScreen<FlightSlicerScreen>(); }},
      {"VantrelScreen", [](ScreensManager& s) -> ScreenBase* { return s.ShowScreen<VantrelScreen>(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScreenBase* screen = c.show(screens);
    ASSERT_NE(screen, nullptr);
    // The previous screen first plays its hide, and only then does the new one become current and
    // get its markers.
    ui.Settle();
    ASSERT_EQ(screens.GetCurrentScreen<ScreenBase>(), screen);
    EXPECT_EQ(MarkersOn(*screen).size(), targets);
  }
  // A hidden screen lets its markers go.
  for (const Case& c : cases) {
    // The name in the table is also the key for this lookup, so it has to match the screen's class
    // name.
    ScreenBase* screen = screens.GetScreen(c.name);
    // VantrelScreen was shown last and is still current, so it is passed over and the other three
    // are checked.
    if (screen != screens.GetCurrentScreen<ScreenBase>()) {
      EXPECT_TRUE(MarkersOn(*screen).empty()) << c.name;
    }
  }
}

}  // namespace
