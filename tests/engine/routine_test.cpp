/*
 * Checks when the engine's coroutine routines resume, stop and free their frames. Recorder
 * components and the routines write to one shared call log, so a single list shows how routine
 * segments fall between Start, Update and LateUpdate. Tests usually empty the log with Take after
 * setup, start routines on a Recorder, step the world and compare what was written. A routine's
 * first segment runs inside StartRoutine; later ones run from the scheduler during a step.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "scene_recorder.h"
#include "support/log_capture.h"
#include "support/test_world.h"

namespace {

using scene_testing::CallLog;
using scene_testing::Recorder;
using scene_testing::Take;
using Calls = std::vector<std::string>;

// Logs when the coroutine frame holding it is freed, to prove a stopped routine is gone.
struct FrameGuard {
  // Not owned. The log has to outlive every routine frame that holds a guard, since the destructor
  // writes to it.
  CallLog* log;
  ~FrameGuard() { log->push_back("freed"); }
};

enum class Wait { NextFrame, EndOfFrame, Seconds, RealSeconds, Until, Nested };

engine::Routine NestedSeconds(float seconds) { co_await engine::Seconds{seconds}; }

// The references and the flag pointer are stored in the coroutine frame as they are, so their
// targets must outlive the routine. The flag is read only for Until, which is why other callers
// may pass null.
engine::Routine WaitOnce(Wait wait, float seconds, const bool* flag, CallLog& log) {
  log.push_back("begin");
  switch (wait) {
    case Wait::NextFrame: co_await engine::NextFrame{}; break;
    case Wait::EndOfFrame: co_await engine::EndOfFrame{}; break;
    case Wait::Seconds: co_await engine::Seconds{seconds}; break;
    case Wait::RealSeconds: co_await engine::RealSeconds{seconds}; break;
    case Wait::Until: co_await engine::Until{[flag] { return *flag; }}; break;
    case Wait::Nested: co_await NestedSeconds(seconds); break;
  }
  log.push_back("end");
}

class Routines : public ::testing::Test {
 protected:
  engine::RoutineScheduler& Scheduler() { return world.GetEngine().GetRoutines(); }
  Recorder& Owner(const std::string& name = "owner") {
    return world.GetWorld().CreateObject(name).AddComponent<Recorder>(log, name);
  }

  // Declared before the world so that it is destroyed after it. A routine still running at the end
  // of a test writes "freed" when its frame goes, and the log must still exist then.
  CallLog log;
  testing_support::TestWorld world;
};

TEST_F(Routines, EveryWaitUnderEveryTimeScale) {
  struct Case {
    const char* name;
    Wait wait;
    float timeScale;
    float seconds;
    // Expected resume: in frame `frame`, or never within the 400 frames run.
    std::optional<int> frame;
    bool afterLateUpdate;
  };
  // Frames are 1/60 s; the first frame has no length, so scaled time after
  // frame n is (n - 1) / 60 * scale and real time is n / 60.
  const Case cases[] = {
      {"next frame, 1", Wait::NextFrame, 1.0f, 0, 1, false},
      {"next frame, 0.05", Wait::NextFrame, 0.05f, 0, 1, false},
      {"next frame, frozen", Wait::NextFrame, 0.0f, 0, 1, false},
      {"end of frame, 1", Wait::EndOfFrame, 1.0f, 0, 1, true},
      {"end of frame, frozen", Wait::EndOfFrame, 0.0f, 0, 1, true},
      {"seconds, 1", Wait::Seconds, 1.0f, 0.0855f, 7, false},
      {"seconds, 0.05", Wait::Seconds, 0.05f, 0.0855f, 104, false},
      {"seconds, frozen", Wait::Seconds, 0.0f, 0.0855f, std::nullopt, false},
      {"real seconds, 1", Wait::RealSeconds, 1.0f, 0.0855f, 6, false},
      {"real seconds, 0.05", Wait::RealSeconds, 0.05f, 0.0855f, 6, false},
      {"real seconds, frozen", Wait::RealSeconds, 0.0f, 0.0855f, 6, false},
      {"until, 1", Wait::Until, 1.0f, 0, 5, false},
      {"until, frozen", Wait::Until, 0.0f, 0, 5, false},
      {"nested seconds, 1", Wait::Nested, 1.0f, 0.0855f, 7, false},
      {"nested seconds, 0.05", Wait::Nested, 0.05f, 0.0855f, 104, false},
      {"nested seconds, frozen", Wait::Nested, 0.0f, 0.0855f, std::nullopt, false},
  };
  // The wait of 0.0855 s is 5.13 frames, clear of a whole number, so rounding cannot shift the
  // result. Real time passes it in frame 6, and scaled time, one frame behind, in frame 7. At
  // scale 0.05 it takes 102.6 frames, so 103 must pass after the first, which gives frame 104.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Declared before the world for the same reason as in the fixture.
    CallLog calls;
    testing_support::TestWorld fresh;
    fresh.GetTime().SetTimeScale(c.timeScale);
    Recorder& owner = fresh.GetWorld().CreateObject("Owner").AddComponent<Recorder>(calls, "o");
    bool flag = false;
    // Drops what creating the owner logged, so the next Take shows only the routine.
    Take(calls);
    owner.StartRoutine(WaitOnce(c.wait, c.seconds, &flag, calls));
    EXPECT_EQ(Take(calls), (Calls{"begin"})) << "the first segment runs inside StartRoutine";

    std::optional<int> resumed;
    bool afterLateUpdate = false;
    for (int frame = 1; frame <= 400 && !resumed; ++frame) {
      // Set before the step, so the condition is first true in frame 5 and the routine must resume
      // in that same frame.
      if (frame == 5) flag = true;
      fresh.Step();
      const Calls got = Take(calls);
      for (size_t i = 0; i < got.size(); ++i) {
        if (got[i] != "end") continue;
        resumed = frame;
        // An ordinary resume comes between Update and LateUpdate. Only an end-of-frame resume has
        // LateUpdate as the entry directly before it.
        afterLateUpdate = i > 0 && got[i - 1] == "o.LateUpdate";
      }
    }
    // Frozen cases compare two empty optionals, so they pass only if all 400 frames went by
    // without a resume.
    EXPECT_EQ(resumed, c.frame);
    if (resumed) {
      EXPECT_EQ(afterLateUpdate, c.afterLateUpdate);
    }
  }
}

TEST_F(Routines, StopByHandleFreesTheRoutineAtOnce) {
  Recorder& owner = Owner();
  Take(log);
  // The log is a parameter, not a capture: parameters are kept in the coroutine frame, while
  // captures would live in the lambda object, which is gone at the end of this statement.
  const engine::RoutineHandle handle = owner.StartRoutine([](CallLog& l) -> engine::Routine {
    FrameGuard guard{&l};
    for (;;) {
      l.push_back("tick");
      co_await engine::NextFrame{};
    }
  }(log));
  EXPECT_TRUE(handle);
  EXPECT_TRUE(Scheduler().IsRunning(handle));
  world.Step();
  EXPECT_EQ(Take(log), (Calls{"tick", "owner.Start", "owner.Update", "tick", "owner.LateUpdate"}));

  owner.StopRoutine(handle);
  // Read without another step, so the frame must have been destroyed inside StopRoutine.
  EXPECT_EQ(Take(log), (Calls{"freed"}));
  EXPECT_FALSE(Scheduler().IsRunning(handle));
  owner.StopRoutine(handle);  // twice is harmless
  world.Step();
  EXPECT_EQ(Take(log), (Calls{"owner.Update", "owner.LateUpdate"}));
  EXPECT_EQ(Scheduler().RunningCount(), 0u);
}

TEST_F(Routines, RoutineStoppingItselfRunsToItsNextWaitAndEnds) {
  Recorder& owner = Owner();
  Take(log);
  engine::RoutineHandle self;
  // The routine receives self by reference before it has been assigned. That works because it
  // reads the handle only after its first wait, when StartRoutine has returned.
  self = owner.StartRoutine([](CallLog& l, Recorder& o, const engine::RoutineHandle& me) -> engine::Routine {
    FrameGuard guard{&l};
    co_await engine::NextFrame{};
    // A running coroutine's frame cannot be destroyed under it, so the stop takes effect at the
    // next co_await. That is why "after stop" is logged and "never" is not.
    o.StopRoutine(me);
    l.push_back("after stop");
    co_await engine::NextFrame{};
    l.push_back("never");
  }(log, owner, self));
  world.Step(3);
  const Calls calls = Take(log);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "after stop"), 1);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "freed"), 1);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "never"), 0);
  EXPECT_EQ(Scheduler().RunningCount(), 0u);
}

// Waits before its first tick, so starting it logs nothing and each tick stands for one scheduler
// pass.
engine::Routine Ticker(CallLog& log) {
  FrameGuard guard{&log};
  for (;;) {
    co_await engine::NextFrame{};
    log.push_back("tick");
  }
}

TEST_F(Routines, InactiveObjectStopsRoutinesButADisabledComponentKeepsThem) {
  struct Case {
    const char* name;
    bool disableFirst;  // the component was already disabled when the object went inactive
  };
  for (const Case& c : {Case{"enabled", false}, Case{"already disabled", true}}) {
    SCOPED_TRACE(c.name);
    Recorder& owner = Owner();
    Take(log);
    const engine::RoutineHandle handle = owner.StartRoutine(Ticker(log));
    if (c.disableFirst) {
      // Disabled before its first frame, the component gets neither Start nor Update, so the tick
      // is the only entry from the step.
      owner.SetEnabled(false);
      world.Step();
      EXPECT_EQ(Take(log), (Calls{"owner.OnDisable", "tick"})) << "a disabled component's routine goes on";
    }
    owner.GetSceneObject().SetActive(false);
    EXPECT_FALSE(Scheduler().IsRunning(handle));
    // Activating the object again must not bring the routine back: the two steps that follow may
    // not log a tick.
    owner.GetSceneObject().SetActive(true);
    world.Step(2);
    const Calls calls = Take(log);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "freed"), 1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "tick"), 0);
    // Both cases use the same world and the same owner name, so the first owner has to be gone
    // before the second is made.
    world.GetWorld().Destroy(owner.GetSceneObject());
    world.Step();
    Take(log);
  }
}

TEST_F(Routines, StartingOnAnInactiveObjectWarnsAndRunsNothing) {
  Recorder& owner = Owner();
  owner.GetSceneObject().SetActive(false);
  Take(log);
  testing_support::ScopedLogCapture capture;
  const engine::RoutineHandle handle = owner.StartRoutine(WaitOnce(Wait::NextFrame, 0, nullptr, log));
  EXPECT_FALSE(handle);
  EXPECT_EQ(capture.Warnings(), 1);
  EXPECT_TRUE(capture.Contains("owner"));
  // Not even "begin" appears: calling WaitOnce only creates the coroutine, and its body waits for
  // the scheduler to start it.
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(Scheduler().RunningCount(), 0u);
}

TEST_F(Routines, DestroyingTheOwnerEndsItsRoutinesAtTheEndOfTheFrame) {
  Recorder& owner = Owner();
  Take(log);
  owner.StartRoutine(Ticker(log));
  // Destruction is deferred. The owner still gets its whole frame, tick included, and the routine
  // is freed after OnDisable and OnDestroy.
  world.GetWorld().Destroy(owner);
  world.Step();
  EXPECT_EQ(Take(log), (Calls{"owner.Start", "owner.Update", "tick", "owner.LateUpdate", "owner.OnDisable",
                              "owner.OnDestroy", "freed"}));
  world.Step();
  EXPECT_TRUE(log.empty());
}

TEST_F(Routines, RoutineDeactivatingItsOwnObjectWhileRunning) {
  Recorder& owner = Owner();
  Take(log);
  owner.StartRoutine([](CallLog& l, Recorder& o) -> engine::Routine {
    FrameGuard guard{&l};
    co_await engine::NextFrame{};
    o.GetSceneObject().SetActive(false);
    l.push_back("still running");
    co_await engine::NextFrame{};
    l.push_back("never");
  }(log, owner));
  world.Step();
  // OnDisable runs inside SetActive, so it is logged before the routine goes on. The frame is
  // freed at the next wait, and LateUpdate is missing because the object is inactive by then.
  EXPECT_EQ(Take(log), (Calls{"owner.Start", "owner.Update", "owner.OnDisable", "still running", "freed"}));
  owner.GetSceneObject().SetActive(true);
  world.Step(2);
  const Calls calls = Take(log);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "never"), 0);
}

TEST_F(Routines, ThrowingRoutineLogsAndEndsAlone) {
  Recorder& owner = Owner();
  Take(log);
  testing_support::ScopedLogCapture capture;
  owner.StartRoutine(Ticker(log));
  owner.StartRoutine([]() -> engine::Routine {
    co_await engine::NextFrame{};
    throw std::runtime_error("boom");
  }());
  // Thrown from a nested routine, it ends the routine awaiting it too.
  owner.StartRoutine([](CallLog& l) -> engine::Routine {
    co_await []() -> engine::Routine {
      // The first frame has no length, so 0.01 s has passed in frame 2, at 1/60 s. The throw
      // therefore falls within the three steps below.
      co_await engine::Seconds{0.01f};
      throw std::runtime_error("deep");
    }();
    l.push_back("never");
  }(log));
  world.Step(3);
  EXPECT_EQ(capture.Errors(), 2);
  EXPECT_TRUE(capture.Contains("boom"));
  EXPECT_TRUE(capture.Contains("deep"));
  const Calls calls = Take(log);
  // One tick per step shows that neither exception disturbed the other routine, which is also the
  // one still running.
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "tick"), 3);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "never"), 0);
  EXPECT_EQ(Scheduler().RunningCount(), 1u);
}

TEST_F(Routines, NestedRoutineThatEndsAtOnceContinuesItsCaller) {
  Recorder& owner = Owner();
  Take(log);
  owner.StartRoutine([](CallLog& l) -> engine::Routine {
    l.push_back("outer");
    co_await [](CallLog& inner) -> engine::Routine {
      inner.push_back("inner");
      co_return;
    }(l);
    l.push_back("back");
    co_await engine::NextFrame{};
    l.push_back("next frame");
  }(log));
  // No step has been taken yet: a nested routine that finishes without waiting hands control
  // straight back, so the outer one reaches its own first wait inside StartRoutine.
  EXPECT_EQ(Take(log), (Calls{"outer", "inner", "back"}));
  world.Step();
  EXPECT_EQ(Take(log), (Calls{"owner.Start", "owner.Update", "next frame", "owner.LateUpdate"}));
  EXPECT_EQ(Scheduler().RunningCount(), 0u);
}

TEST_F(Routines, RoutinesStartedFromRoutinesWaitForTheNextPass) {
  Recorder& first = Owner("first");
  Recorder& second = Owner("second");
  Take(log);
  first.StartRoutine([](CallLog& l, Recorder& other) -> engine::Routine {
    co_await engine::NextFrame{};
    l.push_back("spawn");
    other.StartRoutine([](CallLog& inner) -> engine::Routine {
      inner.push_back("child begin");
      co_await engine::NextFrame{};
      inner.push_back("child next");
    }(l));
    l.push_back("spawned");
  }(log, second));
  world.Step();
  // The child's first segment runs at once, nested between "spawn" and "spawned". Its wait counts
  // from this pass, so "child next" must not appear until the following step.
  EXPECT_EQ(Take(log), (Calls{"first.Start", "second.Start", "first.Update", "second.Update", "spawn",
                              "child begin", "spawned", "first.LateUpdate", "second.LateUpdate"}));
  world.Step();
  EXPECT_EQ(Take(log), (Calls{"first.Update", "second.Update", "child next", "first.LateUpdate",
                              "second.LateUpdate"}));
}

TEST_F(Routines, ChangesDuringAPassLeaveTheRestOfThePassIntact) {
  Recorder& owner = Owner();
  Recorder& sleeper = Owner("sleeper");
  Recorder& victim = Owner("victim");
  sleeper.GetSceneObject().SetActive(false);
  Take(log);
  // Ends this pass, so a finished entry sits before the ones still to run.
  owner.StartRoutine(WaitOnce(Wait::NextFrame, 0, nullptr, log));
  // Refused start and a stop in the middle of the pass.
  engine::RoutineHandle victimRoutine;
  // Takes the handle by reference because the victim's routine is started later, which places its
  // entry after this one. The handle is filled in by the time the first wait is over.
  owner.StartRoutine([](CallLog& l, Recorder& s, Recorder& v, const engine::RoutineHandle& target) -> engine::Routine {
    co_await engine::NextFrame{};
    s.StartRoutine(WaitOnce(Wait::NextFrame, 0, nullptr, l));
    v.StopRoutine(target);
    l.push_back("meddled");
  }(log, sleeper, victim, victimRoutine));
  owner.StartRoutine([](CallLog& l) -> engine::Routine {
    co_await engine::NextFrame{};
    l.push_back("last");
  }(log));
  victimRoutine = victim.StartRoutine(Ticker(log));
  Take(log);

  testing_support::ScopedLogCapture capture;
  world.Step();
  // No "tick" is logged, since the victim was stopped before its turn, and no "begin", since the
  // start on the sleeper was refused. "last" shows that the entries after the change still ran.
  EXPECT_EQ(Take(log), (Calls{"owner.Start", "victim.Start", "owner.Update", "victim.Update", "end", "freed",
                              "meddled", "last", "owner.LateUpdate", "victim.LateUpdate"}));
  // The single warning comes from the refused start on the inactive sleeper.
  EXPECT_EQ(capture.Warnings(), 1);
  EXPECT_EQ(Scheduler().RunningCount(), 0u);
}

}  // namespace
