/*
 * Runs the script command "bot" against a fake level bot whose outcome is set in advance. The
 * fixture parses a text, then alternates the runner's Advance with a world step until the runner
 * wants no more frames. The fake counts the calls it gets and queues pointer input, and the
 * fixture counts the presses and releases that the world delivers, so a test can check both ends
 * of the path.
 */
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>

#include "engine/host/level_bot.h"
#include "engine/host/script_parser.h"
#include "engine/host/script_runner.h"
#include "engine/host/script_source.h"
#include "support/test_world.h"

namespace {

using engine::LevelBot;
using engine::ScriptRunner;

// Holds the pointer down from its first step and reaches its goal after `stepsToGoal` steps.
class FakeBot : public LevelBot {
 public:
  explicit FakeBot(engine::Input& input) : input_(&input) {}

  // A refusal returns false with the reason in why, and the runner is then expected not to call
  // End.
  bool Begin(engine::BotGoal goal, std::string& why) override {
    ++begins;
    lastGoal = goal;
    steps = 0;
    if (refuse) why = "no level";
    return !refuse;
  }
  // The first step presses and later ones move one unit further down, from y 10 to 11, 12 and so
  // on. Begin must have reset steps, or a second run would start with a move.
  Status Step(std::string& why) override {
    input_->QueuePointer(steps == 0 ? engine::PointerPhase::Down : engine::PointerPhase::Move, {10.0f, 10.0f + steps});
    ++steps;
    // Tested before the goal, so failure wins when both limits fall on the same step.
    if (failAt && steps >= *failAt) {
      why = "the level was lost";
      return Status::Failed;
    }
    // Without stepsToGoal the bot plays on for good, which is what the timeout case relies on.
    return stepsToGoal && steps >= *stepsToGoal ? Status::Reached : Status::Playing;
  }
  // Lets go of the pointer that the first step pressed, whether the run succeeded, failed or timed
  // out.
  void End() override {
    ++ends;
    input_->QueuePointer(engine::PointerPhase::Up, {10.0f, 10.0f});
  }

  std::optional<int> stepsToGoal;
  std::optional<int> failAt;
  bool refuse = false;
  int begins = 0;
  int ends = 0;
  int steps = 0;
  engine::BotGoal lastGoal = engine::BotGoal::Win;

 private:
  engine::Input* input_;
};

class ScriptRunnerBotTest : public ::testing::Test {
 protected:
  ScriptRunnerBotTest() {
    world.Step();
    world.GetInput().OnPointer.Add([this](const engine::PointerEvent& e) {
      if (e.phase == engine::PointerPhase::Down) ++downs;
      if (e.phase == engine::PointerPhase::Up) ++ups;
    });
  }

  int Run(const std::string& text) {
    engine::ParsedScript parsed = engine::ParseScript(text);
    EXPECT_FALSE(parsed.error.has_value());
    engine::ParsedScriptSource source(std::move(parsed.lines));
    ScriptRunner runner(world.GetEngine(), world.GetInput(), source, {}, out, errors);
    runner.SetLevelBot(&bot);
    frames = 0;
    while (runner.Advance() == ScriptRunner::Progress::StepFrame) {
      world.Step();
      // Keeps a script that never finishes from hanging the test.
      if (++frames > 100000) break;
    }
    world.Step();  // delivers what the last command queued
    return runner.ExitStatus();
  }

  testing_support::TestWorld world;
  FakeBot bot{world.GetInput()};
  std::ostringstream out;
  std::ostringstream errors;
  int frames = 0;
  int downs = 0;
  int ups = 0;
};

// Steps 1 to 29 each ask for a frame and step 30 reaches the goal, so 30 steps take 29 frames.
TEST_F(ScriptRunnerBotTest, TheBotPlaysFrameByFrameUntilItsGoal) {
  bot.stepsToGoal = 30;
  EXPECT_EQ(Run("bot die 5\nstate"), 0);
  EXPECT_EQ(errors.str(), "");
  EXPECT_EQ(bot.lastGoal, engine::BotGoal::Die);
  EXPECT_EQ(bot.steps, 30);
  EXPECT_EQ(frames, 29) << "one step before each frame, the last one finishes the command";
  EXPECT_EQ(bot.begins, 1);
  EXPECT_EQ(bot.ends, 1);
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(ups, 1) << "the pointer is let go";
  EXPECT_NE(out.str().find("\"frame\""), std::string::npos) << "the script goes on after the bot";
}

TEST_F(ScriptRunnerBotTest, FailuresAndTimeoutsStopTheScript) {
  struct Case {
    const char* name;
    const char* script;
    std::optional<int> stepsToGoal;
    std::optional<int> failAt;
    bool refuse;
    const char* error;
    int ends;
  };
  // The refused and the pointer-held rows expect no End, because the bot never started playing
  // there.
  const Case cases[] = {
      {"no level", "bot win", 5, std::nullopt, true, "script:1: bot win: no level\n", 0},
      {"lost", "bot win 10", std::nullopt, 3, false, "script:1: bot win: the level was lost\n", 1},
      {"timeout", "wait 1\nbot die 0.5", std::nullopt, std::nullopt, false,
       "script:2: bot die: timed out after 0.5 s\n", 1},
      {"pointer held", "down 1 1\nbot win", 5, std::nullopt, false, "script:2: bot win while the pointer is down\n",
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh bot clears the counters and limits of the previous row, so ends counts this row
    // alone.
    bot = FakeBot(world.GetInput());
    bot.stepsToGoal = c.stepsToGoal;
    bot.failAt = c.failAt;
    bot.refuse = c.refuse;
    errors.str("");
    out.str("");
    // The added state command would print a line if the script went on, so empty output shows that
    // it stopped.
    EXPECT_EQ(Run(std::string(c.script) + "\nstate"), ScriptRunner::kFailedStatus);
    EXPECT_EQ(errors.str(), c.error);
    EXPECT_EQ(bot.ends, c.ends);
    EXPECT_EQ(out.str(), "");
  }
}

}  // namespace
