/*
 * Runs HeadlessHost over pairs of script and frame limit and checks how the run ends. Each row
 * gets a fresh world, so frame counts start at zero, and a PauseRecorder in it notes when the host
 * pauses the application. Script output goes to a string stream where the state lines are counted.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/host/headless_host.h"
#include "engine/host/script_parser.h"
#include "support/log_capture.h"
#include "support/test_world.h"

namespace {

class PauseRecorder final : public engine::Component {
 public:
  void OnApplicationPause(bool paused) override {
    pauses.push_back(paused);
    // Kept so the test can tell that the pause came after the last frame.
    frameAtPause = engine::Engine::Current().GetTime().FrameCount();
  }
  std::vector<bool> pauses;
  // Means no pause was seen; 0 would not do, since the rows that run no frames pause at frame 0.
  int64_t frameAtPause = -1;
};

TEST(HeadlessHost, RunsUntilTheScriptEndsOrTheFrameLimitThenPauses) {
  struct Case {
    const char* name;
    std::optional<std::string> script;
    std::optional<int64_t> limit;
    int status;
    int64_t frames;
    size_t stateLines;
    const char* log;  // an expected info line's fragment, or null
  };
  // With a limit of 10, "wait 100" is still waiting when the run stops, so its state command
  // prints nothing. "wait 10" is just finished, and state needs no frame of its own, so one line
  // appears.
  const Case cases[] = {
      {"limit without a script", std::nullopt, 5, 0, 5, 0, nullptr},
      {"zero frames", std::nullopt, 0, 0, 0, 0, nullptr},
      {"script ends first", "wait 3", 100, 0, 3, 0, nullptr},
      {"limit cuts the script", "wait 100\nstate", 10, 0, 10, 0, "before the script's end"},
      {"instant commands still run at the limit", "wait 10\nstate", 10, 0, 10, 1, nullptr},
      {"failing script", "wait 2\ntap Screen/Play", std::nullopt, 2, 2, 0, nullptr},
      {"quit", "quit\nwait 5", std::nullopt, 0, 0, 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::ScopedLogCapture log;
    testing_support::TestWorld world;
    auto& recorder = world.GetWorld().CreateObject("Recorder").AddComponent<PauseRecorder>();
    std::ostringstream out;
    std::ostringstream errors;
    // Declared before the runner so that it is destroyed after it. Both stay empty in rows without
    // a script, and Run then gets null.
    std::optional<engine::ParsedScriptSource> source;
    std::optional<engine::ScriptRunner> runner;
    if (c.script) {
      source.emplace(engine::ParseScript(*c.script).lines);
      runner.emplace(world.GetEngine(), world.GetInput(), *source, engine::StateFields{}, out, errors);
    }
    engine::HeadlessHost host(world.GetEngine(), c.limit);

    EXPECT_EQ(host.Run(runner ? &*runner : nullptr), c.status);
    EXPECT_EQ(host.FramesRun(), c.frames);
    EXPECT_EQ(world.GetTime().FrameCount(), c.frames);
    // Exactly one call, with true: a second pause or a resume would fail here.
    EXPECT_EQ(recorder.pauses, std::vector<bool>{true});
    EXPECT_EQ(recorder.frameAtPause, c.frames);
    const std::string printed = out.str();
    EXPECT_EQ(static_cast<size_t>(std::count(printed.begin(), printed.end(), '\n')), c.stateLines);
    if (c.log) {
      EXPECT_TRUE(log.Contains(c.log));
    }
    EXPECT_EQ(log.Errors(), 0);
  }
}

}  // namespace
