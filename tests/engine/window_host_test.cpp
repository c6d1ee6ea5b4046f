/*
 * Covers the way from window events to engine input, and the host loop that drives the engine from
 * a real window. The router tests feed it hand-made events, step the world once and compare the
 * pointer and key events that come out. The host test runs whole sessions against a hidden GL
 * window, with and without a script, and checks the exit status, frame count, screenshot and pause
 * notice. It is skipped where no GL context can be made.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "engine/host/script_parser.h"
#include "engine/host/sdl_window_host.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/render/gl/gl_window.h"
#include "engine/render/null_renderer.h"
#include "support/log_capture.h"
#include "support/test_world.h"

namespace {

using engine::PointerPhase;
using engine::WindowEvent;
using Kind = engine::WindowEvent::Kind;

// Collects what the input system announces, in order of arrival.
struct Seen {
  std::vector<engine::PointerEvent> pointers;
  std::vector<engine::KeyEvent> keys;
};

// Positions are in pixels. fromTouch marks the mouse event that a system makes up to mirror a
// finger, which the router has to drop.
WindowEvent Mouse(Kind kind, bool pressed, glm::vec2 at, bool fromTouch = false, bool left = true) {
  WindowEvent e;
  e.kind = kind;
  e.pressed = pressed;
  e.position = at;
  e.fromTouch = fromTouch;
  e.leftButton = left;
  return e;
}

// Unlike the mouse, a finger's position is a fraction of the window from 0 to 1, and the router
// scales it to pixels.
WindowEvent Finger(Kind kind, bool pressed, int64_t finger, glm::vec2 fraction) {
  WindowEvent e;
  e.kind = kind;
  e.pressed = pressed;
  e.finger = finger;
  e.position = fraction;
  return e;
}

WindowEvent Key(const char* name, bool pressed, bool repeat = false) {
  WindowEvent e;
  e.kind = Kind::Key;
  e.key = name;
  e.pressed = pressed;
  e.repeat = repeat;
  return e;
}

TEST(WindowEventRouter, TurnsWindowEventsIntoInput) {
  struct Expected {
    PointerPhase phase;
    int pointer;
    glm::vec2 position;
  };
  struct Case {
    const char* name;
    std::vector<WindowEvent> events;
    std::vector<Expected> pointers;
    std::vector<std::string> keys;  // "+Name" pressed, "-Name" released
  };
  // The mouse is pointer 0 and moves only count while its button is down. Fingers take the lowest
  // free number from 1: 77 becomes 1 and 78 becomes 2, and once 77 lifts, 79 gets 1 again. Finger
  // 80 was not pressed, so its motion is dropped. On the 720 by 1280 window, the fraction (0.5,
  // 0.25) becomes (360, 320).
  const Case cases[] = {
      {"mouse drag is the finger",
       {Mouse(Kind::MouseMotion, false, {5, 5}), Mouse(Kind::MouseButton, true, {10, 20}), Mouse(Kind::MouseMotion, false, {30, 40}),
        Mouse(Kind::MouseButton, false, {30, 40}), Mouse(Kind::MouseMotion, false, {50, 50})},
       {{PointerPhase::Down, 0, {10, 20}}, {PointerPhase::Move, 0, {30, 40}}, {PointerPhase::Up, 0, {30, 40}}},
       {}},
      {"right button and doubled presses are ignored",
       {Mouse(Kind::MouseButton, true, {1, 1}, false, false), Mouse(Kind::MouseButton, true, {2, 2}), Mouse(Kind::MouseButton, true, {3, 3}),
        Mouse(Kind::MouseButton, false, {4, 4}), Mouse(Kind::MouseButton, false, {5, 5})},
       {{PointerPhase::Down, 0, {2, 2}}, {PointerPhase::Up, 0, {4, 4}}},
       {}},
      {"touch fingers get their own pointers; their mouse copies are dropped",
       {Finger(Kind::Finger, true, 77, {0.5f, 0.25f}), Mouse(Kind::MouseButton, true, {360, 320}, true),
        Finger(Kind::Finger, true, 78, {0.1f, 0.1f}), Finger(Kind::FingerMotion, false, 77, {0.5f, 0.5f}),
        Finger(Kind::Finger, false, 77, {0.5f, 0.5f}), Finger(Kind::Finger, true, 79, {1, 1}), Finger(Kind::FingerMotion, false, 80, {0, 0})},
       {{PointerPhase::Down, 1, {360, 320}}, {PointerPhase::Down, 2, {72, 128}}, {PointerPhase::Move, 1, {360, 640}},
        {PointerPhase::Up, 1, {360, 640}}, {PointerPhase::Down, 1, {720, 1280}}},
       {}},
      {"keys by name, repeats dropped",
       {Key("Space", true), Key("Space", true, true), Key("Space", false), Key("Left Shift", true)},
       {},
       {"+Space", "-Space", "+Left Shift"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::TestWorld world;
    Seen seen;
    world.GetInput().OnPointer.Add([&](const engine::PointerEvent& e) { seen.pointers.push_back(e); });
    world.GetInput().OnKey.Add([&](const engine::KeyEvent& e) { seen.keys.push_back(e); });
    // A new router for each case, so no held button or finger number carries over from the one
    // before.
    engine::WindowEventRouter router(world.GetInput());
    // True means "keep running" and not "used": events that the router ignores also return it.
    for (const WindowEvent& e : c.events) EXPECT_TRUE(router.Route(e));
    // Events are queued while routing and reach the listeners during a step.
    world.Step();
    // Stops the test on a wrong count, since the loop below indexes both lists by the same number.
    ASSERT_EQ(seen.pointers.size(), c.pointers.size());
    for (size_t i = 0; i < c.pointers.size(); ++i) {
      EXPECT_EQ(seen.pointers[i].phase, c.pointers[i].phase) << i;
      EXPECT_EQ(seen.pointers[i].pointerId, c.pointers[i].pointer) << i;
      EXPECT_EQ(seen.pointers[i].position, c.pointers[i].position) << i;
    }
    std::vector<std::string> keys;
    for (const engine::KeyEvent& k : seen.keys) keys.push_back((k.pressed ? "+" : "-") + k.key);
    EXPECT_EQ(keys, c.keys);
  }
}

TEST(WindowEventRouter, ResizeAndClose) {
  testing_support::TestWorld world;
  engine::WindowEventRouter router(world.GetInput());
  WindowEvent resize;
  resize.kind = Kind::Resize;
  resize.size = {1080, 1920};
  EXPECT_TRUE(router.Route(resize));
  // The size is in force as soon as the event is routed, with no step between, so the finger that
  // follows is scaled by it: 0.5 * 1080 = 540 and 0.5 * 1920 = 960.
  EXPECT_EQ(world.GetInput().WindowSize(), glm::ivec2(1080, 1920));
  // Fingers map onto the new size.
  EXPECT_TRUE(router.Route(Finger(Kind::Finger, true, 1, {0.5f, 0.5f})));
  world.Step();
  EXPECT_EQ(world.GetInput().Pointer(1).position, glm::vec2(540, 960));
  // A default-made event has the close kind, the one case here where Route returns false to end
  // the run.
  EXPECT_FALSE(router.Route(WindowEvent{}));  // Close
}

// Keeps the whole sequence of notices, so a repeated pause or an unexpected resume would show up
// as well.
class PauseRecorder final : public engine::Component {
 public:
  void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
  std::vector<bool> pauses;
};

TEST(SdlWindowHost, PlaysFramesRunsTheScriptAndPausesAtTheEnd) {
  std::string why;
  // One hidden window serves all the cases, while the world, renderer and host are made anew for
  // each.
  auto window = engine::GlWindow::Create({.title = "host test", .size = {360, 640}, .visible = false}, why);
  if (!window) GTEST_SKIP() << "no display or GL 3.3 context (" << why << "); run under xvfb-run";
  struct Case {
    const char* name;
    const char* script;  // null: none
    std::optional<int64_t> limit;
    int status;
    int64_t frames;
    bool shot;
  };
  // The run ends at whichever comes first: the frame limit, a quit or a script error. A script
  // that merely runs out does not end it, so "wait 2" still plays 6 frames. The "wait 100" after
  // quit must not be reached, which the count of 3 proves. A failed command gives status 2.
  const Case cases[] = {
      {"frame limit", nullptr, 4, 0, 4, false},
      {"a finished script plays on to the limit", "wait 2", 6, 0, 6, false},
      {"quit ends the run", "wait 3\nscreenshot SHOT\nquit\nwait 100", 50, 0, 3, true},
      {"a failing script ends it", "wait 1\nscreenshot /no/such/folder/x.png", 50, 2, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::TestWorld world;
    engine::GlRenderer renderer(*window, {.shaderFolder = testing_support::TestWorld::AssetsDir() + "/Shaders", .samples = 1});
    world.GetEngine().RemoveSystem(world.GetRenderer());
    world.GetEngine().AddSystem(renderer);
    auto& recorder = world.GetWorld().CreateObject("Recorder").AddComponent<PauseRecorder>();
    const std::string shot = world.DataDir() + "/shot.png";
    // A std::string must not be built from a null pointer, so a case without a script gets empty
    // text.
    std::string text = c.script ? c.script : "";
    // SHOT stands for a path inside this world's own data folder, known only at run time; 4 is the
    // length of the word.
    if (const size_t at = text.find("SHOT"); at != std::string::npos) text.replace(at, 4, shot);
    engine::ParsedScriptSource source(engine::ParseScript(text).lines);
    std::ostringstream out, errors;
    engine::ScriptRunner runner(world.GetEngine(), world.GetInput(), source, engine::StateFields{}, out, errors);
    // The runner cannot take pictures itself. The hook passes the request to the GL renderer, and
    // the reason for a failure comes back through the second argument.
    runner.SetScreenshotHook([&](const std::string& file, std::string& reason) { return renderer.SaveScreenshot(file, reason); });

    engine::SdlWindowHost host(world.GetEngine(), *window, world.GetInput(), c.limit);
    // The runner is built for every case but handed over only when there is a script, so the first
    // case tests a host without one.
    EXPECT_EQ(host.Run(c.script ? &runner : nullptr), c.status) << errors.str();
    EXPECT_EQ(host.FramesRun(), c.frames);
    // Exactly one notice, the pause at the end: starting up must not send a resume.
    EXPECT_EQ(recorder.pauses, std::vector<bool>{true});
    EXPECT_EQ(std::filesystem::exists(shot), c.shot);
    // The host has to pass on the real window's size, which differs from the 720 by 1280 that the
    // world starts with.
    EXPECT_EQ(world.GetInput().WindowSize(), glm::ivec2(360, 640));
    if (c.status != 0) {
      // The message names the script line, here the second, along with the command that failed.
      EXPECT_NE(errors.str().find("script:2: screenshot /no/such/folder/x.png: cannot write"), std::string::npos) << errors.str();
    }
  }
}

}  // namespace
