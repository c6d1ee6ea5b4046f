/*
 * Checks that a script can tap interface objects by path and list the buttons in its state output.
 * TapScene builds a small menu, connects the runner to it through UiScriptInterface and records
 * clicks and pointer events. A tap looks up its path, makes sure that the object can be pressed
 * and queues a press and release at its centre, which the next world step delivers. The failure
 * cases each change a fresh scene before running one script.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/type_info.h"
#include "engine/host/script_parser.h"
#include "engine/host/script_runner.h"
#include "engine/host/script_source.h"
#include "engine/host/ui_script_interface.h"
#include "support/test_world.h"
#include "ui_test_scene.h"

// Stands for a game component that gives a button its meaning.
class StartRunTestButton final : public engine::Component {
  ENGINE_TYPE(StartRunTestButton)
};
ENGINE_DEFINE_TYPE(StartRunTestButton, engine::Component)

namespace {

using engine::PointerPhase;
using engine::ScriptRunner;

// A screen with a play button, a settings button and a close button inside a popup.
struct TapScene {
  // The listeners capture this, so a TapScene must stay where it was built and not be copied or
  // moved.
  TapScene() {
    world.Step();  // past the engine's first frame
    engine::SceneObject& canvas = ui_test::MakeCanvas(world, "Menu");
    engine::SceneObject& screen = ui_test::MakeRect(canvas, "Screen", {0, 0}, {720, 1280});
    // The centre is (160 + 400 / 2, 900 + 120 / 2) = (360, 960), the point that the tap and state
    // tests expect.
    play = &ui_test::MakeButton(screen, "Play", {160, 900}, {400, 120});
    settings = &ui_test::MakeButton(screen, "Settings", {560, 40}, {120, 120});
    // Spans y 300 to 800, so it leaves Play, which starts at 900, uncovered.
    popup = &ui_test::MakeRect(canvas, "Popup", {60, 300}, {600, 500});
    menu = &canvas;
    close = &ui_test::MakeButton(*popup, "Close", {480, 20}, {100, 100});
    play->GetComponent<engine::Button>()->OnClick.Add([this] { ++playClicks; });
    world.GetInput().OnPointer.Add([this](const engine::PointerEvent& e) {
      pointer.push_back({world.GetTime().FrameCount(), e});
    });
  }

  int Run(const std::string& text) {
    engine::ParsedScript parsed = engine::ParseScript(text);
    EXPECT_FALSE(parsed.error.has_value()) << parsed.error->Text();
    engine::ParsedScriptSource source(std::move(parsed.lines));
    ScriptRunner runner(world.GetEngine(), world.GetInput(), source, {}, out, errors);
    // Has to come before the first Advance; without an interface a tap fails and the state has no
    // buttons.
    runner.SetInterface(&ui);
    int64_t stepped = 0;
    while (runner.Advance() == ScriptRunner::Progress::StepFrame && ++stepped < 1000) world.Step();
    return runner.ExitStatus();
  }

  // Empties the output first, since it collects over runs and two JSON lines would not parse as
  // one value.
  nlohmann::json State() {
    out.str("");
    EXPECT_EQ(Run("state"), 0) << errors.str();
    return nlohmann::json::parse(out.str());
  }

  struct PointerRecord {
    int64_t frame;
    engine::PointerEvent event;
  };

  testing_support::TestWorld world;
  engine::UiScriptInterface ui{world.GetUi()};
  engine::SceneObject* menu = nullptr;
  engine::SceneObject* play = nullptr;
  engine::SceneObject* settings = nullptr;
  engine::SceneObject* popup = nullptr;
  engine::SceneObject* close = nullptr;
  int playClicks = 0;
  std::vector<PointerRecord> pointer;
  std::ostringstream out;
  std::ostringstream errors;
};

// A path may leave out its leading parents as long as the rest names one object, so all three
// spellings reach the same button.
TEST(ScriptTap, PressesAndReleasesAtTheCentreInOneFrame) {
  TapScene t;
  for (const char* path : {"Play", "Screen/Play", "Menu/Screen/Play"}) {
    SCOPED_TRACE(path);
    t.pointer.clear();
    const int clicksBefore = t.playClicks;
    // The tap takes no frame itself, so the wait supplies the one in which the events and the
    // click arrive.
    EXPECT_EQ(t.Run(std::string("tap ") + path + "\nwait 1"), 0) << t.errors.str();
    EXPECT_EQ(t.playClicks, clicksBefore + 1);
    ASSERT_EQ(t.pointer.size(), 2u);
    EXPECT_EQ(t.pointer[0].event.phase, PointerPhase::Down);
    EXPECT_EQ(t.pointer[1].event.phase, PointerPhase::Up);
    EXPECT_EQ(t.pointer[0].frame, t.pointer[1].frame);
    for (const TapScene::PointerRecord& r : t.pointer) EXPECT_EQ(r.event.position, glm::vec2(360, 960));
  }
  EXPECT_EQ(t.errors.str(), "");
}

TEST(ScriptTap, FailsOnWhatCannotBeTapped) {
  struct Case {
    const char* name;
    // A plain function pointer is enough, as the lambdas below capture nothing and get the scene
    // as their argument.
    void (*arrange)(TapScene&);
    const char* script;
    const char* error;
  };
  // Names match whole, so "lay" does not find Play. An alpha of 0 counts as not visible, just like
  // an inactive object. The shade is added to the canvas last and covers all of it, so it blocks
  // the tap even at half opacity. With a second Play in the popup the short path is refused, and
  // the message names both matches instead of picking one.
  const Case cases[] = {
      {"missing", [](TapScene&) {}, "# menu\ntap Screen/Shop", "script:2: tap Screen/Shop: no interface object 'Screen/Shop'\n"},
      {"a partial name", [](TapScene&) {}, "tap lay", "script:1: tap lay: no interface object 'lay'\n"},
      {"inactive", [](TapScene& t) { t.play->SetActive(false); }, "tap Play",
       "script:1: tap Play: Menu/Screen/Play is not visible\n"},
      {"faded out", [](TapScene& t) { t.play->AddComponent<engine::CanvasGroup>().SetAlpha(0.0f); }, "tap Play",
       "script:1: tap Play: Menu/Screen/Play is not visible\n"},
      {"not interactable", [](TapScene& t) { t.play->GetComponent<engine::Button>()->SetInteractable(false); },
       "tap Play", "script:1: tap Play: Menu/Screen/Play is not interactable\n"},
      {"covered",
       [](TapScene& t) { ui_test::MakeImage(*t.menu, "Shade", {0, 0}, {720, 1280}, {0, 0, 0, 0.5f}); }, "tap Play",
       "script:1: tap Play: Menu/Screen/Play is covered by Menu/Shade\n"},
      {"ambiguous", [](TapScene& t) { ui_test::MakeButton(*t.popup, "Play", {0, 300}, {200, 100}); }, "tap Play",
       "script:1: tap Play: 'Play' matches 2 objects, e.g. Menu/Screen/Play and Menu/Popup/Play\n"},
      {"pointer held", [](TapScene&) {}, "down 10 10\ntap Play", "script:2: tap while the pointer is already down\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Built anew for each row, because arrange changes the scene for good.
    TapScene t;
    c.arrange(t);
    EXPECT_EQ(t.Run(c.script), ScriptRunner::kFailedStatus);
    EXPECT_EQ(t.errors.str(), c.error);
    EXPECT_EQ(t.playClicks, 0);
  }
}

TEST(ScriptTap, StateListsVisibleInteractableButtonsWithTheirKind) {
  TapScene t;
  // A component beside the Button replaces "Button" as the reported kind, which tells a script
  // what the button is for.
  t.settings->AddComponent<StartRunTestButton>();
  // Close is visible but can't be pressed, so it must be missing from the list.
  t.close->GetComponent<engine::Button>()->SetInteractable(false);
  const nlohmann::json buttons = t.State()["buttons"];
  // The positions are centres: Settings gives 560 + 120 / 2 = 620 and 40 + 120 / 2 = 100.
  const nlohmann::json expected = nlohmann::json::parse(R"([
    {"path": "Menu/Screen/Play", "kind": "Button", "x": 360.0, "y": 960.0},
    {"path": "Menu/Screen/Settings", "kind": "StartRunTestButton", "x": 620.0, "y": 100.0}
  ])");
  EXPECT_EQ(buttons, expected);

  t.play->SetActive(false);
  // Once Play is inactive only Settings remains, still inside an array.
  EXPECT_EQ(t.State()["buttons"], nlohmann::json::array({expected[1]}));
}

// With no interface the field is left out altogether, so a reader can tell this apart from a
// screen without buttons.
TEST(ScriptTapWithoutInterface, StateHasNoButtonsField) {
  testing_support::TestWorld world;
  engine::ParsedScript parsed = engine::ParseScript("state");
  engine::ParsedScriptSource source(std::move(parsed.lines));
  std::ostringstream out, errors;
  ScriptRunner runner(world.GetEngine(), world.GetInput(), source, {}, out, errors);
  while (runner.Advance() == ScriptRunner::Progress::StepFrame) world.Step();
  EXPECT_FALSE(nlohmann::json::parse(out.str()).contains("buttons"));
}

}  // namespace
