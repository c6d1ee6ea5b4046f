/*
 * Runs whole scripts against a test world and checks the frames they take, the input they cause
 * and what they print. Advance carries out commands until one needs a frame, and the fixture then
 * steps the world and asks again. Pointer and key commands only queue events; the next step
 * delivers them to the listeners, which note them for the checks. Time and input live on in the
 * world between runs of one test, so the tests measure from a saved start frame.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/host/script_parser.h"
#include "engine/host/script_runner.h"
#include "engine/host/script_source.h"
#include "support/test_world.h"

namespace {

using engine::PointerPhase;
using engine::ScriptRunner;

// getline drops the line breaks and adds no empty entry after a final one, so the size equals the
// number of printed lines.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

class ScriptRunnerTest : public ::testing::Test {
 protected:
  // The frame is read inside the listener, so it is the frame that delivered the event, not the
  // one in which the command queued it.
  struct PointerRecord {
    int64_t frame;
    engine::PointerEvent event;
  };

  ScriptRunnerTest() {
    // The engine's first frame has no delta; start past it so waits count cleanly.
    world.Step();
    world.GetInput().OnPointer.Add([this](const engine::PointerEvent& e) { pointer.push_back({Frame(), e}); });
    world.GetInput().OnKey.Add([this](const engine::KeyEvent& e) { keys.push_back(e); });
  }

  int64_t Frame() { return world.GetTime().FrameCount(); }

  int Run(const std::string& text) {
    engine::ParsedScript parsed = engine::ParseScript(text);
    // The message is built only when the check fails, so the error is not read while it is empty.
    EXPECT_FALSE(parsed.error.has_value()) << parsed.error->Text();
    engine::ParsedScriptSource source(std::move(parsed.lines));
    return Run(source);
  }

  // Takes the source by reference so that a test can pass a stream or a recording one. Nothing is
  // stepped after the script ends, so input queued by its last commands stays queued; tests that
  // want it delivered end with a wait or step the world themselves.
  int Run(engine::ScriptSource& source) {
    ScriptRunner runner(world.GetEngine(), world.GetInput(), source, fields, out, errors);
    int64_t stepped = 0;
    while (runner.Advance() == ScriptRunner::Progress::StepFrame) {
      world.Step();
      // Bounds a script that never finishes: at 60 frames a second this is over 27 minutes of
      // play.
      if (++stepped > 100000) {
        ADD_FAILURE() << "the script never ends";
        break;
      }
    }
    return runner.ExitStatus();
  }

  testing_support::TestWorld world;
  // Handed to each new runner. Left empty, it adds no game fields to the state.
  engine::StateFields fields;
  std::ostringstream out;
  std::ostringstream errors;
  std::vector<PointerRecord> pointer;
  std::vector<engine::KeyEvent> keys;
};

TEST_F(ScriptRunnerTest, WaitsCountFramesGameTimeAndRealTime) {
  struct Case {
    const char* script;
    float timeScale;
    int64_t frames;
  };
  // A frame lasts 1/60 s. At scale 0.5 a game second takes 120 frames, while a real second takes
  // 60 at any scale, even 0. The last row rounds up: 0.25 s at scale 2 is 7.5 frames, so it waits
  // 8, which with the 7 before makes 15.
  const Case cases[] = {
      {"wait 0", 1.0f, 0},       {"wait 7", 1.0f, 7},      {"wait 2\nwait 3", 1.0f, 5},
      {"wait 0s", 1.0f, 0},      {"wait 1s", 1.0f, 60},    {"wait 1s", 0.5f, 120},
      {"wait 0.5rs", 1.0f, 30},  {"wait 1rs", 0.5f, 60},   {"wait 1rs", 0.0f, 60},
      {"wait 7\nwait 0.25s", 2.0f, 15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    world.GetTime().SetTimeScale(c.timeScale);
    const int64_t start = Frame();
    EXPECT_EQ(Run(c.script), 0);
    EXPECT_EQ(Frame() - start, c.frames);
  }
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(errors.str(), "");
}

TEST_F(ScriptRunnerTest, UntilWaitsForAStateFieldOrTimesOut) {
  int64_t caseStart = 0;
  // Reads caseStart by reference, so setting it again for each row restarts the switch from Menu
  // to Game, which comes 9 frames in.
  fields = [&](nlohmann::json& state) {
    state["gameState"] = Frame() - caseStart >= 9 ? "Game" : "Menu";
    state["coins"] = 5;
  };
  struct Case {
    const char* script;
    int status;
    int64_t frames;     // stepped before the script ends
    const char* error;  // the whole error output
  };
  // The field is checked before a frame is stepped, so a condition that already holds costs 0
  // frames, and a timeout of 0 still gets one check. A timeout of 1 s is 60 frames. The message
  // shows the value as JSON, so the text "Game" has quotes and the number 5 has none.
  const Case cases[] = {
      {"until gameState=Menu", 0, 0, ""},
      {"until gameState=Game 5", 0, 9, ""},
      {"until coins=5 1", 0, 0, ""},
      {"until gameState=Shop 1", 2, 60, "script:1: until gameState=Shop timed out after 1 s (gameState is \"Game\")\n"},
      {"# look for the level\nuntil level=One 0.5", 2, 30,
       "script:2: until level=One timed out after 0.5 s (there is no level)\n"},
      {"until coins=6 0", 2, 0, "script:1: until coins=6 timed out after 0 s (coins is 5)\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    // The stream collects over all runs, so it must be emptied for the comparison with one row's
    // error.
    errors.str("");
    caseStart = Frame();
    EXPECT_EQ(Run(c.script), c.status);
    EXPECT_EQ(Frame() - caseStart, c.frames);
    EXPECT_EQ(errors.str(), c.error);
  }
  EXPECT_EQ(out.str(), "");
}

// The engine's own fields can be waited for as well, with no game fields set. The frame number
// must be written as a plain integer to match the text in the script.
TEST_F(ScriptRunnerTest, UntilComparesNumbersByTheirJsonText) {
  const int64_t target = Frame() + 20;
  EXPECT_EQ(Run("until frame=" + std::to_string(target)), 0);
  EXPECT_EQ(Frame(), target);
}

TEST_F(ScriptRunnerTest, DragMovesOncePerFrameOverItsRealTime) {
  const int64_t start = Frame();
  ASSERT_EQ(Run("drag 100 1000 400 400 0.5"), 0);
  // One frame for the down, one per move over half a second; the up waits for the next frame.
  EXPECT_EQ(Frame() - start, 31);
  // The one event left is the up. Nothing in the script steps another frame, so the step below
  // delivers it.
  EXPECT_EQ(world.GetInput().QueuedCount(), 1u);
  world.Step();

  // One down, 30 moves for half a second at 60 frames a second, and one up.
  ASSERT_EQ(pointer.size(), 32u);
  EXPECT_EQ(pointer.front().event.phase, PointerPhase::Down);
  EXPECT_EQ(pointer.front().event.position, glm::vec2(100.0f, 1000.0f));
  EXPECT_EQ(pointer.front().frame, start + 1);
  float lastX = 100.0f;
  // Skips the first and the last record, which are the down and the up.
  for (size_t i = 1; i + 1 < pointer.size(); ++i) {
    SCOPED_TRACE(i);
    const PointerRecord& move = pointer[i];
    EXPECT_EQ(move.event.phase, PointerPhase::Move);
    // The down arrives in frame start + 1, so move 1 comes in start + 2 and move 30 in start + 31.
    EXPECT_EQ(move.frame, start + 1 + static_cast<int64_t>(i));
    // Strictly greater, so a move that repeats the last position fails.
    EXPECT_GT(move.event.position.x, lastX);
    // On the straight line from the start to the end.
    EXPECT_NEAR(move.event.position.y, 1000.0f - 2.0f * (move.event.position.x - 100.0f), 1e-2f);
    lastX = move.event.position.x;
  }
  // Move 15 comes 15/60 = 0.25 s into the drag, so x is 100 + 300 / 2 = 250.
  EXPECT_NEAR(pointer[15].event.position.x, 250.0f, 1e-3f);  // half way at a quarter second
  // Compared exactly: the last move must land on the end point with no rounding left over, and the
  // up repeats it.
  EXPECT_EQ(pointer[pointer.size() - 2].event.position, glm::vec2(400.0f, 400.0f));
  EXPECT_EQ(pointer.back().event.phase, PointerPhase::Up);
  EXPECT_EQ(pointer.back().event.position, glm::vec2(400.0f, 400.0f));
  EXPECT_FALSE(world.GetInput().Pointer().down);
}

// A duration of 0 must not drop the move or divide by zero. The down, one move to the end point
// and the up still arrive, and the wait gives the up a frame to arrive in.
TEST_F(ScriptRunnerTest, InstantDragStillMovesOnce) {
  ASSERT_EQ(Run("drag 10 10 20 30 0\nwait 1"), 0);
  ASSERT_EQ(pointer.size(), 3u);
  EXPECT_EQ(pointer[0].event.phase, PointerPhase::Down);
  EXPECT_EQ(pointer[1].event.phase, PointerPhase::Move);
  EXPECT_EQ(pointer[1].event.position, glm::vec2(20.0f, 30.0f));
  EXPECT_EQ(pointer[2].event.phase, PointerPhase::Up);
  EXPECT_EQ(pointer[2].frame, pointer[1].frame + 1);
}

// These commands take no frame of their own, so all of them are queued together and the single
// frame of the wait delivers them in script order.
TEST_F(ScriptRunnerTest, PointerAndKeyCommandsArriveInTheNextFrame) {
  const int64_t start = Frame();
  ASSERT_EQ(Run("down 10 20\nmove 30 40\nup 30 40\nkey Left Shift\nwait 1"), 0);
  ASSERT_EQ(pointer.size(), 3u);
  const PointerPhase phases[] = {PointerPhase::Down, PointerPhase::Move, PointerPhase::Up};
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(pointer[i].event.phase, phases[i]);
    EXPECT_EQ(pointer[i].event.pointerId, 0);
    EXPECT_EQ(pointer[i].frame, start + 1);
  }
  EXPECT_EQ(pointer[0].event.position, glm::vec2(10.0f, 20.0f));
  EXPECT_EQ(world.GetInput().Pointer().position, glm::vec2(30.0f, 40.0f));
  // One key command makes a press and a release, so the key is not left held.
  ASSERT_EQ(keys.size(), 2u);
  EXPECT_TRUE(keys[0].pressed);
  EXPECT_FALSE(keys[1].pressed);
  EXPECT_EQ(keys[0].key, "Left Shift");
  EXPECT_FALSE(world.GetInput().IsKeyDown("Left Shift"));
}

TEST_F(ScriptRunnerTest, FailingCommandsStopTheScriptWithStatusTwo) {
  struct Case {
    const char* script;
    const char* error;
  };
  // The window is half-open: 0 is inside, while x 720 and y 1280 are outside. A drag has its end
  // point checked as well as its start. The second down is refused although no frame has delivered
  // the first, so the runner can't be relying on delivered input alone. The last three rows fail
  // because this fixture gives the runner no interface, renderer or bot.
  const Case cases[] = {
      {"up 1 1", "script:1: up while the pointer is not down\n"},
      {"down 1 1\n\ndown 2 2", "script:3: down while the pointer is already down\n"},
      {"down 720 0", "script:1: (720, 0) is outside the 720x1280 window\n"},
      {"move 5.5 1280", "script:1: (5.5, 1280) is outside the 720x1280 window\n"},
      {"drag 1 1 900 1 1", "script:1: (900, 1) is outside the 720x1280 window\n"},
      {"down 1 1\ndrag 1 1 2 2 1", "script:2: drag while the pointer is already down\n"},
      {"wait 1\ntap Screen/Play", "script:2: tap needs the interface\n"},
      {"screenshot menu.png", "script:1: screenshot needs the renderer\n"},
      {"bot win 10", "script:1: bot needs the level bot\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    errors.str("");
    EXPECT_EQ(Run(std::string(c.script) + "\nstate"), ScriptRunner::kFailedStatus);
    EXPECT_EQ(errors.str(), c.error);
  }
  EXPECT_EQ(out.str(), "") << "nothing after a failure runs";
}

TEST_F(ScriptRunnerTest, PointerInsideTheWindowEdgeIsAccepted) {
  // The limits follow the size set on the input, not a fixed 720x1280, and fractions up to the
  // edge count: 99.5 is inside a width of 100, but 100 is not.
  world.GetInput().SetWindowSize({100, 200});
  EXPECT_EQ(Run("down 0 0\nmove 99.5 199.5\nup 99 199"), 0);
  EXPECT_EQ(Run("down 100 10"), 2);
  EXPECT_EQ(errors.str(), "script:1: (100, 10) is outside the 100x200 window\n");
}

// Quit is a normal end with status 0, and the wait after it must not step a frame.
TEST_F(ScriptRunnerTest, QuitEndsTheRunAtOnce) {
  const int64_t start = Frame();
  EXPECT_EQ(Run("state\nquit\nwait 10\nstate"), 0);
  EXPECT_EQ(Frame(), start);
  EXPECT_EQ(Lines(out.str()).size(), 1u);
}

TEST_F(ScriptRunnerTest, StatePrintsTheOnlyJsonLines) {
  fields = [](nlohmann::json& state) { state["gameState"] = "Menu"; };
  // Set before any frame with a delta has run, so the whole of game time passes at half speed and
  // the sum below needs only one scale.
  world.GetTime().SetTimeScale(0.5f);
  const int64_t start = Frame();
  ASSERT_EQ(Run("wait 3\ndown 5 5\nstate\nkey Space\nup 5 5\nwait 2\nstate\nuntil gameState=Menu"), 0);
  EXPECT_EQ(errors.str(), "");

  const std::vector<std::string> lines = Lines(out.str());
  ASSERT_EQ(lines.size(), 2u);
  // The down and key commands take no frames, so the first state is still at start + 3 and the
  // second comes after the wait of 2.
  const int64_t frames[] = {start + 3, start + 5};
  for (size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE(lines[i]);
    const nlohmann::json state = nlohmann::json::parse(lines[i]);
    ASSERT_TRUE(state.is_object());
    // Four engine fields plus gameState.
    EXPECT_EQ(state.size(), 5u);
    EXPECT_EQ(state.at("frame"), frames[i]);
    EXPECT_NEAR(state.at("realTime").get<double>(), static_cast<double>(frames[i]) / 60.0, 1e-9);
    // The engine's first frame has no delta: game time runs one frame behind.
    EXPECT_NEAR(state.at("time").get<double>(), 0.5 * static_cast<double>(frames[i] - 1) / 60.0, 1e-6);
    EXPECT_EQ(state.at("timeScale"), 0.5);
    EXPECT_EQ(state.at("gameState"), "Menu");
  }
}

TEST_F(ScriptRunnerTest, StateWithoutGameFieldsHasTheEngineOnes) {
  ASSERT_EQ(Run("state"), 0);
  const nlohmann::json state = nlohmann::json::parse(out.str());
  for (const char* key : {"frame", "time", "realTime", "timeScale"}) {
    SCOPED_TRACE(key);
    EXPECT_TRUE(state.contains(key));
  }
  EXPECT_EQ(state.size(), 4u);
}

TEST_F(ScriptRunnerTest, StreamRunsLinesAsTheyArriveAndStopsAtAMalformedOne) {
  std::istringstream stream("wait 2\n\n# look\nstate\nbogus 1\nstate\n");
  engine::StreamScriptSource source(stream);
  const int64_t start = Frame();
  EXPECT_EQ(Run(source), 2);
  EXPECT_EQ(Frame() - start, 2);
  EXPECT_EQ(Lines(out.str()).size(), 1u);
  EXPECT_EQ(errors.str(), "script:5: unknown command 'bogus'\n");
}

// A source that notes the frame each command was asked for at.
class RecordingSource final : public engine::ScriptSource {
 public:
  // Keeps references only, so the inner source and the world must outlive it.
  RecordingSource(engine::ScriptSource& inner, testing_support::TestWorld& world) : inner_(inner), world_(world) {}
  engine::ScriptFetch Next() override {
    // Noted before the inner source is asked, so the request that finds the end of the script is
    // recorded too.
    askedAt.push_back(world_.GetTime().FrameCount());
    return inner_.Next();
  }
  std::vector<int64_t> askedAt;

 private:
  engine::ScriptSource& inner_;
  testing_support::TestWorld& world_;
};

TEST_F(ScriptRunnerTest, NoFrameIsSteppedWhileWaitingForTheNextCommand) {
  std::istringstream stream("wait 2\nstate\ndown 1 1\nwait 1\n");
  engine::StreamScriptSource lines(stream);
  RecordingSource source(lines, world);
  const int64_t s = Frame();
  EXPECT_EQ(Run(source), 0);
  // Four commands and the end make five requests. The first wait moves the frame to s + 2, where
  // the next three are fetched, as state and down take no frame; the last wait leads to s + 3.
  EXPECT_EQ(source.askedAt, (std::vector<int64_t>{s, s + 2, s + 2, s + 2, s + 3}));
}

}  // namespace
