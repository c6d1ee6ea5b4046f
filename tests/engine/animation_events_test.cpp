// Clip events, state behaviours and state-exit notifications.
#include <string>
#include <vector>

#include "animation_rig.h"
#include "support/log_capture.h"

namespace animation_test {

// Stands in for game code that listens to clip events. It sits on the same object as the animator,
// copies the events whose function is "Cue" and turns the rest down by returning false, which is
// how the "NobodyListens" event below ends up unclaimed.
class EventRecorder : public engine::Component, public engine::IAnimationEventReceiver {
  ENGINE_TYPE(EventRecorder)
 public:
  bool OnAnimationEvent(const engine::AnimationEvent& event) override {
    if (event.functionName != "Cue") return false;
    received.push_back(event);
    return true;
  }
  std::vector<engine::AnimationEvent> received;
};
ENGINE_DEFINE_TYPE(EventRecorder, engine::Component)

namespace {

using testing_support::ScopedLogCapture;

// Logs "<call> <state>" into a shared list, so order across states shows.
class OrderBehaviour : public engine::StateMachineBehaviour {
 public:
  // The null default lets AddBehaviour build one by state name alone. The callbacks use log_
  // without a check, so a test must point it at a list before the first Evaluate.
  explicit OrderBehaviour(std::vector<std::string>* log = nullptr) : log_(log) {}
  void OnStateEnter(engine::Animator&, const engine::AnimatorStateInfo& s, int) override { log_->push_back("enter " + s.name); }
  void OnStateUpdate(engine::Animator&, const engine::AnimatorStateInfo& s, int) override { log_->push_back("update " + s.name); }
  void OnStateExit(engine::Animator&, const engine::AnimatorStateInfo& s, int) override { log_->push_back("exit " + s.name); }
  std::vector<std::string>* log_;
};

class EventsTest : public AnimationTest {
 protected:
  // The cue is the sole content of this clip: with no curves nothing is posed, and the fixed
  // parameters give the tests known values to compare with.
  std::shared_ptr<engine::AnimationClip> ClipWithCue(float at) {
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->SetResourcePath("Clips/Cued");
    // There are no curves here to span a duration, so the length is given outright.
    clip->length = 1.0f;
    engine::AnimationEvent cue;
    cue.time = at;
    cue.functionName = "Cue";
    cue.stringParameter = "Player/Throw";
    cue.floatParameter = 0.5f;
    cue.intParameter = 3;
    clip->events.push_back(cue);
    return clip;
  }
};

TEST_F(EventsTest, AnEventFiresOncePerPassOverItsTime) {
  struct Case {
    const char* name;
    bool loop;
    float at;                  // seconds; the clip is 1 s long
    std::vector<float> steps;  // seconds
    size_t fired;
  };
  // The cue time repeats once per loop on the state's running time. With the cue at 0.05, steps of
  // 0.9 and 0.2 end at 1.1 and pass both 0.05 and 1.05, so it fires twice. One step of 3.2 passes
  // 0.5, 1.5 and 2.5. A cue at 0.0 fires on entry and at 1.0, while one at 1.0 fires just at 1.0;
  // neither doubles at the seam. The one-shot state runs to 1.8 without a second firing.
  const Case cases[] = {
      {"small steps over it", true, 0.5f, {0.25f, 0.25f, 0.25f}, 1},
      {"a large frame jumps past it", true, 0.5f, {0.9f}, 1},
      {"again after the loop wraps", true, 0.05f, {0.9f, 0.2f}, 2},
      {"at the start: on entry and at each wrap, never twice", true, 0.0f, {0.5f, 0.5f, 0.5f}, 2},
      {"at the end: once at the wrap", true, 1.0f, {0.5f, 0.5f, 0.5f}, 1},
      {"one frame over three loops", true, 0.5f, {3.2f}, 3},
      {"one-shot state: once only", false, 0.5f, {0.6f, 0.6f, 0.6f}, 1},
      {"not yet reached", true, 0.5f, {0.2f, 0.2f}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto machine = std::make_shared<engine::AnimatorController>();
    machine->layers.emplace_back().states = {State("Cued", ClipWithCue(c.at), c.loop)};
    // A new object for each row keeps recorders and animators apart, so a count holds the events
    // of its own row alone.
    engine::SceneObject& object = world.GetWorld().CreateObject(c.name);
    EventRecorder& recorder = object.AddComponent<EventRecorder>();
    engine::Animator& a = object.AddComponent<engine::Animator>();
    a.SetRuntimeAnimatorController(machine);
    // Evaluate is called directly instead of stepping the world, which keeps the step sizes
    // exactly those of the table.
    for (float step : c.steps) a.Evaluate(step);
    EXPECT_EQ(recorder.received.size(), c.fired);
  }
}

TEST_F(EventsTest, EventsCarryTheirParametersAndAnUnknownOneIsReportedOnce) {
  auto clip = ClipWithCue(0.2f);
  engine::AnimationEvent stray;
  stray.time = 0.4f;
  stray.functionName = "NobodyListens";
  clip->events.push_back(stray);
  Base().states = {State("Cued", clip)};
  EventRecorder& recorder = root.AddComponent<EventRecorder>();
  MakeAnimator();

  ScopedLogCapture log;
  // Ten steps cover 2.5 s of a looping 1 s clip, so the stray event comes up at 0.4, 1.4 and 2.4
  // s. The single warning checked below therefore shows that repeats are silenced.
  for (int i = 0; i < 10; ++i) animator->Evaluate(0.25f);
  ASSERT_FALSE(recorder.received.empty());
  const engine::AnimationEvent& got = recorder.received.front();
  EXPECT_EQ(got.stringParameter, "Player/Throw");
  EXPECT_FLOAT_EQ(got.floatParameter, 0.5f);
  EXPECT_EQ(got.intParameter, 3);
  EXPECT_EQ(log.Warnings(), 1);
  EXPECT_TRUE(log.Contains("\"NobodyListens\""));

  recorder.SetEnabled(false);
  const size_t before = recorder.received.size();
  // This second runs from 2.5 to 3.5 and passes the cue at 3.2, so an enabled receiver would have
  // gained one entry.
  animator->Evaluate(1.0f);
  EXPECT_EQ(recorder.received.size(), before) << "disabled receivers hear nothing";
}

TEST_F(EventsTest, BehavioursSeeEnterUpdateExitInOrderAcrossACrossFade) {
  controller->parameters = {Param("Go", AnimatorParameterType::Trigger)};
  Base().states = {State("A", LineClip("A", 1, 0, 1)), State("B", LineClip("B", 1, 0, 1))};
  Base().states[0].transitions = {To("B", {{AnimatorConditionMode::If, "Go", 0}}, 0.1f)};
  MakeAnimator();
  std::vector<std::string> log;
  animator->AddBehaviour<OrderBehaviour>("A")->log_ = &log;
  animator->AddBehaviour<OrderBehaviour>("B")->log_ = &log;
  std::vector<std::string> exits;
  animator->OnStateExit.Add([&](const std::string& state) { exits.push_back(state); });

  // A zero-length step still enters the first state and updates it once, which keeps A's entry
  // apart from the fade that the trigger starts.
  animator->Evaluate(0.0f);
  animator->SetTrigger("Go");
  for (int i = 0; i < 4; ++i) animator->Evaluate(0.05f);
  // A is updated before its transition is tested, so B is entered at the end of that step with no
  // update of its own. The 0.1 s fade then takes two steps of 0.05, and both states are updated in
  // each, including the one where A leaves.
  const std::vector<std::string> expected = {
      "enter A", "update A",             // first evaluation
      "update A", "enter B",             // the fade starts
      "update A", "update B",            // halfway
      "update A", "update B", "exit A",  // it ends
      "update B"};
  EXPECT_EQ(log, expected);
  EXPECT_EQ(exits, std::vector<std::string>{"A"});
}

TEST_F(EventsTest, ACutExitsBeforeEnteringAndNotifiesEveryExit) {
  controller->parameters = {Param("Go", AnimatorParameterType::Trigger)};
  Base().states = {State("A"), State("B")};
  // With no duration given the transition is a cut, so A exits before B is entered, the reverse of
  // the fade above.
  Base().states[0].transitions = {To("B", {{AnimatorConditionMode::If, "Go", 0}})};
  Base().states[1].transitions = {AfterExitTime("A", 1.0f)};
  MakeAnimator();
  std::vector<std::string> log;
  animator->AddBehaviour<OrderBehaviour>("A")->log_ = &log;
  animator->AddBehaviour<OrderBehaviour>("B")->log_ = &log;
  std::vector<std::string> exits;
  animator->OnStateExit.Add([&](const std::string& state) { exits.push_back(state); });

  animator->SetTrigger("Go");
  // The trigger is already set, yet A is still entered and updated before the cut happens, all in
  // one evaluation.
  animator->Evaluate(0.1f);
  EXPECT_EQ(log, (std::vector<std::string>{"enter A", "update A", "exit A", "enter B"}));
  animator->Evaluate(1.0f);  // B runs its one pass and goes back
  EXPECT_EQ(exits, (std::vector<std::string>{"A", "B"}));

  ScopedLogCapture capture;
  // An unknown state name yields null and one error, so a caller that isn't sure of the name must
  // check the result before using it.
  EXPECT_EQ(animator->AddBehaviour<OrderBehaviour>("Missing"), nullptr);
  EXPECT_EQ(capture.Errors(), 1);
}

}  // namespace
}  // namespace animation_test
