/*
 * Checks the tween system where callbacks, object lifetimes and handles meet. A tween is started
 * in a stepped TestWorld, and counters or call lists captured by reference record what its setter,
 * OnUpdate and OnComplete did. The cases destroy a target mid-flight, then start, kill and
 * complete tweens from inside the update walk, and finally use a handle whose tween has already
 * ended. Captured locals and handles must outlive the steps that run the lambdas, so they are
 * declared before the tween.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "engine/tween/tween.h"
#include "support/log_capture.h"
#include "tween_expect.h"

namespace {

using engine::Ease;
using engine::TweenHandle;

// Single-scenario tests share this primed world. The table-driven ones use plain TEST and build a
// TestWorld per row, so no tween survives from one row to the next.
class TweenCallbacks : public tween_test::TweenTest {};

class Fader : public engine::Component {
 public:
  float Alpha() const { return alpha_; }
  void SetAlpha(float alpha) {
    alpha_ = alpha;
    ++writes;
  }
  int writes = 0;

 private:
  float alpha_ = 1.0f;
};

TEST_F(TweenCallbacks, PropertyTweenReachesItsTargetThroughMemberFunctions) {
  // Alpha starts at 1, so this tween runs downwards: 15 frames are 0.25 s of 0.5 s, which leaves
  // 0.5. The second step brings the total to 31 frames, one more than the 30 needed, so rounding
  // in the summed frame times cannot leave the tween just short of its end.
  Fader& fader = engine::CreateSceneObject("Panel").AddComponent<Fader>();
  engine::TweenProperty(fader, &Fader::Alpha, &Fader::SetAlpha, 0.0f, 0.5f).SetEase(Ease::Linear);
  world.Step(15);
  EXPECT_NEAR(fader.Alpha(), 0.5f, 1e-3f);
  world.Step(16);
  EXPECT_FLOAT_EQ(fader.Alpha(), 0.0f);
}

TEST(TweenCallbackCases, DestroyedTargetEndsTheTweenSilently) {
  struct Case {
    const char* name;
    bool paused;
    bool completeAfter;  // Complete() once the target is gone instead of stepping
  };
  const Case cases[] = {
      {"running", false, false},
      {"paused", true, false},
      {"completed after destruction", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::TestWorld w;
    // No fixture primes this world, so the first frame, which has no delta, is stepped past here.
    w.Step();
    engine::SceneObject& panel = engine::CreateSceneObject("Panel");
    Fader& fader = panel.AddComponent<Fader>();
    int callbacks = 0;
    TweenHandle h = engine::TweenProperty(fader, &Fader::Alpha, &Fader::SetAlpha, 0.0f, 1.0f)
                        .OnUpdate([&] { ++callbacks; })
                        .OnComplete([&] { ++callbacks; });
    w.Step(10);
    if (c.paused) h.Pause();
    // Taken after the pause and before Destroy, so the later comparison counts just the callbacks
    // that come after the Destroy call.
    const int callbacksBefore = callbacks;
    engine::Destroy(panel);
    w.Step();  // destruction is carried out at the end of this frame
    if (c.completeAfter) h.Complete();
    // Two seconds, twice the duration, so a tween that outlived its target would have had time to
    // call OnComplete and raise the count.
    w.Step(120);
    EXPECT_FALSE(h.IsRunning());
    // Until the end of the frame of the Destroy call the object is still there and written.
    EXPECT_EQ(callbacks, callbacksBefore + (c.paused ? 0 : 1));
    EXPECT_EQ(w.GetTweens().ActiveCount(), 0u);
  }
}

TEST_F(TweenCallbacks, TargetOfAPlainGetterSetterTween) {
  engine::SceneObject& owner = engine::CreateSceneObject("Owner");
  float value = 0.0f;
  int completions = 0;
  TweenHandle h = engine::TweenFromTo(0.0f, 1.0f, [&](float v) { value = v; }, 1.0f)
                      .SetEase(Ease::Linear)
                      .SetTarget(owner)
                      .OnComplete([&] { ++completions; });
  world.Step(30);
  engine::Destroy(owner);
  world.Step();
  // Sampled after the frame of the destruction, because that frame may still write. The 60 frames
  // that follow would otherwise carry the value to 1.
  const float last = value;
  EXPECT_FALSE(h.IsRunning());
  world.Step(60);
  EXPECT_FLOAT_EQ(value, last);
  EXPECT_EQ(completions, 0);
}

TEST_F(TweenCallbacks, CompletionCallbackChainsANewTweenThatMovesFromTheNextUpdate) {
  float first = 0.0f;
  float second = 0.0f;
  TweenHandle next;
  TweenHandle h = engine::TweenFromTo(0.0f, 1.0f, [&](float v) { first = v; }, 0.5f).OnComplete([&] {
    next = engine::TweenFromTo(0.0f, 1.0f, [&](float v) { second = v; }, 0.5f).SetEase(Ease::Linear);
  });
  // The 0.5 s tween completes on frame 30, and its callback starts the next one within that same
  // update. The new tween must not be advanced in the walk that created it, so second is still 0
  // here and reaches 0.5 after 15 more frames.
  world.Step(30);
  EXPECT_FALSE(h.IsRunning());
  EXPECT_TRUE(next.IsRunning());
  EXPECT_FLOAT_EQ(second, 0.0f);
  world.Step(15);
  EXPECT_NEAR(second, 0.5f, 1e-3f);
}

TEST_F(TweenCallbacks, CallbacksKillOtherTweensAndThemselves) {
  std::vector<std::string> calls;
  // Declared ahead of the tweens because the callbacks capture these handles by reference and use
  // them after they have been assigned.
  TweenHandle later;
  TweenHandle self;
  TweenHandle earlier = engine::TweenFromTo(0.0f, 1.0f, [&](float) { calls.push_back("earlier"); }, 1.0f);
  engine::TweenFromTo(0.0f, 1.0f, [&](float) {}, 1.0f).OnUpdate([&] {
    calls.push_back("killer");
    earlier.Kill();
    later.Kill();
  });
  later = engine::TweenFromTo(0.0f, 1.0f, [&](float) { calls.push_back("later"); }, 1.0f)
              .OnComplete([&] { calls.push_back("later done"); });
  self = engine::TweenFromTo(0.0f, 1.0f, [&](float) { calls.push_back("self"); }, 1.0f)
             .OnUpdate([&] { self.Kill(); })
             .OnComplete([&] { calls.push_back("self done"); });
  // Tweens are walked in creation order. In frame 1 the killer ends its neighbours on both sides,
  // and self writes once before its own OnUpdate kills it. In frame 2 just the killer is left.
  // Neither "done" entry appears, since Kill skips OnComplete.
  world.Step(2);
  // The earlier tween wrote once before it was killed; the later one never got its turn.
  EXPECT_EQ(calls, (std::vector<std::string>{"earlier", "killer", "self", "killer"}));
}

TEST_F(TweenCallbacks, ManyTweensStartedMidWalkKeepEveryoneIntact) {
  // Growing the slot storage from a callback must not move the tween being walked.
  int started = 0;
  float value = 0.0f;
  TweenHandle h = engine::TweenFromTo(0.0f, 1.0f, [&](float v) { value = v; }, 1.0f)
                      .SetEase(Ease::Linear)
                      .OnUpdate([&] {
                        for (int i = 0; i < 200; ++i) {
                          engine::TweenFromTo(0.0f, 1.0f, [](float) {}, 0.1f);
                          ++started;
                        }
                      })
                      .OnComplete([&] { h.Kill(); });
  world.Step(30);
  EXPECT_NEAR(value, 0.5f, 1e-3f);
  EXPECT_EQ(started, 30 * 200);
  // Frame 70 in total: the outer tween ends at 60, and the last batch it started lives 0.1 s,
  // about 6 frames more.
  world.Step(40);
  EXPECT_EQ(world.GetTweens().ActiveCount(), 0u);
}

TEST(TweenCallbackCases, CompleteFromInsideCallbacksRunsTheCompletionOnce) {
  struct Case {
    const char* name;
    bool fromUpdate;
  };
  for (const Case& c : {Case{"from OnUpdate", true}, Case{"from OnComplete", false}}) {
    SCOPED_TRACE(c.name);
    testing_support::TestWorld w;
    w.Step();
    float value = 0.0f;
    int completions = 0;
    TweenHandle h;
    h = engine::TweenFromTo(0.0f, 4.0f, [&](float v) { value = v; }, 1.0f)
            .OnUpdate([&] {
              if (c.fromUpdate) h.Complete();
            })
            .OnComplete([&] {
              ++completions;
              // The tween must already count as finished while its completion callback runs, or
              // this call would enter the callback again.
              h.Complete();
              h.Kill();
            });
    // With Complete() called from OnUpdate the final value has to arrive within 2 frames of a
    // 60-frame tween. The other row needs its full second.
    w.Step(c.fromUpdate ? 2 : 70);
    EXPECT_FLOAT_EQ(value, 4.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(h.IsRunning());
  }
}

TEST_F(TweenCallbacks, UpdatingFromACallbackIsRefused) {
  testing_support::ScopedLogCapture log;
  int updates = 0;
  engine::TweenFromTo(0.0f, 1.0f, [](float) {}, 1.0f).OnUpdate([&] {
    ++updates;
    world.GetTweens().Update(1.0f, 1.0f);
  });
  // Step runs the update, whose callback calls Update again. The inner call has to return with an
  // error before walking any tween, otherwise it would reach this callback again and updates would
  // pass 1.
  world.Step();
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(log.Errors(), 1);
  EXPECT_TRUE(log.Contains("inside a tween callback"));
}

TEST_F(TweenCallbacks, StaleHandleDoesNotReachTheTweenReusingItsSlot) {
  TweenHandle old = engine::TweenFromTo(0.0f, 1.0f, [](float) {}, 0.0f);
  // The zero-duration tween ends during these steps, which frees its slot for the next tween.
  world.Step(2);
  float value = 0.0f;
  TweenHandle fresh = engine::TweenFromTo(0.0f, 1.0f, [&](float v) { value = v; }, 1.0f);
  old.Kill();
  old.Complete();
  EXPECT_FALSE(old.IsRunning());
  EXPECT_TRUE(fresh.IsRunning());
  // No step has run since the new tween was made, so a value other than 0 could only come from the
  // old handle's Complete() reaching it.
  EXPECT_FLOAT_EQ(value, 0.0f);
}

}  // namespace
