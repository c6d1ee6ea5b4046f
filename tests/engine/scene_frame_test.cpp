/*
 * Compares one log of callback names with the exact order in which a step calls systems,
 * components and coroutines. Systems and components write to the same log, so their interleaving
 * shows as a single sequence, and Take empties it between checks. Systems are registered by
 * reference and have to be removed before they are freed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "scene_recorder.h"
#include "support/test_world.h"

namespace {

using scene_testing::CallLog;
using scene_testing::Recorder;
using scene_testing::Take;
using Calls = std::vector<std::string>;

// onAnimate runs after the log entry, so a test can change the list of systems in the middle of a
// phase.
class RecordingSystem : public engine::EngineSystem {
 public:
  RecordingSystem(CallLog& log, std::string name) : log_(&log), name_(std::move(name)) {}
  std::function<void()> onAnimate;
  void ProcessInput() override { Record("ProcessInput"); }
  void FixedStep(float) override { Record("FixedStep"); }
  void Animate(float) override {
    Record("Animate");
    if (onAnimate) onAnimate();
  }
  void UpdateTweens() override { Record("UpdateTweens"); }
  void Draw() override { Record("Draw"); }

 private:
  void Record(const char* step) { log_->push_back(name_ + "." + step); }
  CallLog* log_;
  std::string name_;
};

class SceneFrame : public ::testing::Test {
 protected:
  SceneFrame() {
    // Clock step and fixed step are equal, so a frame with length holds one fixed step.
    world.GetClock().SetStep(0.02);
    world.GetTime().SetFixedDeltaTime(0.02f);
  }
  CallLog log;
  testing_support::TestWorld world;
};

TEST_F(SceneFrame, StepsRunInTheDocumentedOrder) {
  RecordingSystem system(log, "sys");
  world.GetEngine().AddSystem(system);
  Recorder& a = world.GetWorld().CreateObject("Object").AddComponent<Recorder>(log, "a");
  // The log comes in as a parameter, not a capture: the closure is a temporary, and captures would
  // dangle once the routine resumes.
  a.StartRoutine([](CallLog& l) -> engine::Routine {
    for (;;) {
      co_await engine::NextFrame{};
      l.push_back("routine.frame");
      co_await engine::EndOfFrame{};
      l.push_back("routine.endOfFrame");
    }
  }(log));
  world.Step();  // starts everything
  Take(log);
  // Requested before the step, yet the object gets its whole frame first, its routine's
  // end-of-frame part included.
  world.GetWorld().Destroy(a.GetSceneObject());
  world.Step();
  EXPECT_EQ(Take(log), (Calls{"sys.ProcessInput", "a.FixedUpdate", "sys.FixedStep", "a.Update", "routine.frame",
                              "sys.Animate", "a.LateUpdate", "sys.UpdateTweens", "sys.Draw",
                              "routine.endOfFrame", "a.OnDisable", "a.OnDestroy"}));
  world.GetEngine().RemoveSystem(system);
}

TEST_F(SceneFrame, SystemRemovedDuringTheFrameGetsNoFurtherCalls) {
  auto doomed = std::make_unique<RecordingSystem>(log, "doomed");
  RecordingSystem remover(log, "remover");
  RecordingSystem late(log, "late");
  world.GetEngine().AddSystem(remover);
  world.GetEngine().AddSystem(*doomed);
  // remover joined before doomed, so doomed's Animate is still ahead when it is freed. late misses
  // the phase it joins in and starts with UpdateTweens.
  remover.onAnimate = [&] {
    // Removed and freed in the middle of a phase; also one joins.
    world.GetEngine().RemoveSystem(*doomed);
    doomed.reset();
    world.GetEngine().AddSystem(late);
  };
  world.Step();
  EXPECT_EQ(Take(log), (Calls{"remover.ProcessInput", "doomed.ProcessInput", "remover.Animate",
                              "remover.UpdateTweens", "late.UpdateTweens", "remover.Draw", "late.Draw"}));
  // Left in place, the hook would dereference the emptied doomed pointer in the next step.
  remover.onAnimate = nullptr;
  world.Step();
  EXPECT_EQ(Take(log), (Calls{"remover.ProcessInput", "late.ProcessInput", "remover.FixedStep", "late.FixedStep",
                              "remover.Animate", "late.Animate", "remover.UpdateTweens", "late.UpdateTweens",
                              "remover.Draw", "late.Draw"}));
  world.GetEngine().RemoveSystem(remover);
  world.GetEngine().RemoveSystem(late);
}

}  // namespace
