// The state machine: conditions, exit times, any-state transitions, triggers,
// Play and CrossFade requests and the guards on parameter input.
#include <cmath>
#include <functional>

#include "animation_rig.h"
#include "support/log_capture.h"

namespace animation_test {
namespace {

using engine::Animator;
using testing_support::ScopedLogCapture;

class StateMachineTest : public AnimationTest {};

// Each row is a machine with one transition from A to B, guarded by a single condition on "P". A
// cut lands within the evaluation that finds its condition true, so one Evaluate is enough to see
// the outcome.
TEST_F(StateMachineTest, EachConditionKindDecidesTheTransition) {
  struct Case {
    const char* name;
    AnimatorParameterType type;
    AnimatorConditionMode mode;
    float threshold;
    // An empty function leaves the parameter at its initial value, which the "false bool" rows
    // rely on being false.
    std::function<void(Animator&)> set;
    bool moves;
  };
  // Greater and Less are strict: 0.5 against a threshold of 0.5 doesn't pass Greater, nor does 2
  // against 2 pass Less. If and IfNot look at the truth of the parameter, so their threshold of 0
  // is a filler.
  const Case cases[] = {
      {"If on a true bool", AnimatorParameterType::Bool, AnimatorConditionMode::If, 0, [](Animator& a) { a.SetBool("P", true); }, true},
      {"If on a false bool", AnimatorParameterType::Bool, AnimatorConditionMode::If, 0, [](Animator&) {}, false},
      {"IfNot on a false bool", AnimatorParameterType::Bool, AnimatorConditionMode::IfNot, 0, [](Animator&) {}, true},
      {"IfNot on a true bool", AnimatorParameterType::Bool, AnimatorConditionMode::IfNot, 0, [](Animator& a) { a.SetBool("P", true); }, false},
      {"If on a set trigger", AnimatorParameterType::Trigger, AnimatorConditionMode::If, 0, [](Animator& a) { a.SetTrigger("P"); }, true},
      {"If on a reset trigger", AnimatorParameterType::Trigger, AnimatorConditionMode::If, 0, [](Animator& a) { a.SetTrigger("P"); a.ResetTrigger("P"); }, false},
      {"float Greater above", AnimatorParameterType::Float, AnimatorConditionMode::Greater, 0.5f, [](Animator& a) { a.SetFloat("P", 0.6f); }, true},
      {"float Greater at the threshold", AnimatorParameterType::Float, AnimatorConditionMode::Greater, 0.5f, [](Animator& a) { a.SetFloat("P", 0.5f); }, false},
      {"float Less below", AnimatorParameterType::Float, AnimatorConditionMode::Less, 0.5f, [](Animator& a) { a.SetFloat("P", 0.4f); }, true},
      {"float Less above", AnimatorParameterType::Float, AnimatorConditionMode::Less, 0.5f, [](Animator& a) { a.SetFloat("P", 0.7f); }, false},
      {"int Greater", AnimatorParameterType::Int, AnimatorConditionMode::Greater, 2, [](Animator& a) { a.SetInteger("P", 3); }, true},
      {"int Less", AnimatorParameterType::Int, AnimatorConditionMode::Less, 2, [](Animator& a) { a.SetInteger("P", 2); }, false},
      {"int Equals", AnimatorParameterType::Int, AnimatorConditionMode::Equals, 4, [](Animator& a) { a.SetInteger("P", 4); }, true},
      {"int Equals another", AnimatorParameterType::Int, AnimatorConditionMode::Equals, 4, [](Animator& a) { a.SetInteger("P", 5); }, false},
      {"int NotEqual", AnimatorParameterType::Int, AnimatorConditionMode::NotEqual, 4, [](Animator& a) { a.SetInteger("P", 5); }, true},
      {"int NotEqual the same", AnimatorParameterType::Int, AnimatorConditionMode::NotEqual, 4, [](Animator& a) { a.SetInteger("P", 4); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto machine = std::make_shared<engine::AnimatorController>();
    machine->parameters = {Param("P", c.type)};
    engine::AnimatorLayer& layer = machine->layers.emplace_back();
    layer.states = {State("A"), State("B")};
    layer.states[0].transitions = {To("B", {{c.mode, "P", c.threshold}})};
    Animator& a = root.AddComponent<Animator>();
    a.SetRuntimeAnimatorController(machine);
    c.set(a);
    a.Evaluate(0.1f);
    EXPECT_EQ(a.GetCurrentAnimatorStateInfo().name, c.moves ? "B" : "A");
    // The rows share one root, so each animator is removed before the next is added.
    engine::Destroy(a);
  }
}

TEST_F(StateMachineTest, ExitTimeWaitsForThePointInTheClip) {
  struct Case {
    const char* name;
    bool loop;
    float exitTime;
    std::vector<float> steps;  // seconds; the clip is 1 s long
    bool condition;            // set before the last step
    bool moves;
  };
  // A looping state leaves when a step crosses the exit point or ends in the tail behind it. From
  // 0.9 to 1.2 neither happens for 0.75, so it stays; from 0.9 to 1.8 it passes 1.75 and goes.
  // From 0.4 to 1.1 it crosses 0.5 and goes, although it lands at only 0.1 of the new loop. The
  // one-shot state has no later pass to wait for, so from 0.9 to 1.8 it goes at once. An exit time
  // of 1.5 isn't folded into one pass: at 1.4 it is still ahead.
  const Case cases[] = {
      {"before the exit time", true, 0.75f, {0.5f}, true, false},
      {"at the exit time", true, 0.75f, {0.5f, 0.3f}, true, true},
      {"condition false at the exit time", true, 0.75f, {0.8f}, false, false},
      {"looping: early in a later loop", true, 0.75f, {0.9f, 0.3f}, true, false},
      {"looping: the tail of a later loop", true, 0.75f, {0.9f, 0.9f}, true, true},
      {"looping: a long frame jumps over the point", true, 0.5f, {0.4f, 0.7f}, true, true},
      {"one-shot: any time after the point", false, 0.5f, {0.9f, 0.9f}, true, true},
      {"exit time past one pass", true, 1.5f, {0.9f, 0.5f}, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto machine = std::make_shared<engine::AnimatorController>();
    machine->parameters = {Param("Go", AnimatorParameterType::Bool)};
    engine::AnimatorLayer& layer = machine->layers.emplace_back();
    layer.states = {State("A", LineClip("A", 1.0f, 0, 1), c.loop), State("B")};
    layer.states[0].transitions = {AfterExitTime("B", c.exitTime, {{AnimatorConditionMode::If, "Go", 0}})};
    Animator& a = root.AddComponent<Animator>();
    a.SetRuntimeAnimatorController(machine);
    for (size_t i = 0; i < c.steps.size(); ++i) {
      // "Go" stays false until the last step, so earlier steps may pass the exit point without
      // leaving, and the result depends on the last step alone.
      if (i + 1 == c.steps.size()) a.SetBool("Go", c.condition);
      a.Evaluate(c.steps[i]);
    }
    EXPECT_EQ(a.GetCurrentAnimatorStateInfo().name, c.moves ? "B" : "A");
    engine::Destroy(a);
  }
}

TEST_F(StateMachineTest, AnyStateTransitionsComeFirstAndMayKeepTheirState) {
  controller->parameters = {Param("Hit", AnimatorParameterType::Trigger), Param("Run", AnimatorParameterType::Bool)};
  Base().states = {State("Idle", LineClip("Idle", 1, 0, 1)), State("Run"), State("Hurt", LineClip("Hurt", 1, 0, 1))};
  Base().states[0].transitions = {To("Run", {{AnimatorConditionMode::If, "Run", 0}})};
  Base().anyStateTransitions = {To("Hurt", {{AnimatorConditionMode::If, "Hit", 0}})};
  // Keeps Hurt from restarting itself each time "Hit" is set during it.
  Base().anyStateTransitions[0].canTransitionToSelf = false;
  MakeAnimator();

  // Both fire this frame; the any-state one wins.
  animator->SetBool("Run", true);
  animator->SetTrigger("Hit");
  // Idle is entered and left within this step. Hurt starts at time 0 and receives none of the 0.1
  // s, which the time check further down depends on.
  animator->Evaluate(0.1f);
  EXPECT_EQ(Current(), "Hurt");

  // From another state as well; but never restarts Hurt while in it.
  animator->Evaluate(0.3f);
  animator->SetTrigger("Hit");
  animator->Evaluate(0.1f);
  EXPECT_EQ(Current(), "Hurt");
  // 0.3 + 0.1 s in a 1 s clip. A restart on the second "Hit" would have put this back to 0.
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.4f, 1e-4f);
  EXPECT_TRUE(animator->IsTriggerSet("Hit")) << "unused, so still waiting";

  // The request for Run and the any-state transition back to Hurt are both handled in the next
  // evaluation. The transition is allowed now because Run, not Hurt, is the current state, and
  // this time it uses up the trigger.
  animator->Play("Run");
  animator->Evaluate(0.1f);
  EXPECT_EQ(Current(), "Hurt") << "the waiting trigger takes it back at once";
  EXPECT_FALSE(animator->IsTriggerSet("Hit"));
}

TEST_F(StateMachineTest, ATriggerIsConsumedByTheOneTransitionThatUsesIt) {
  controller->parameters = {Param("Swap", AnimatorParameterType::Trigger)};
  Base().states = {State("A"), State("B")};
  // The two transitions wait for the same trigger in opposite directions, so a trigger that
  // outlived its first use would bounce the machine back and forth.
  Base().states[0].transitions = {To("B", {{AnimatorConditionMode::If, "Swap", 0}})};
  Base().states[1].transitions = {To("A", {{AnimatorConditionMode::If, "Swap", 0}})};
  MakeAnimator();

  animator->SetTrigger("Swap");
  EXPECT_TRUE(animator->IsTriggerSet("Swap"));
  animator->Evaluate(0.1f);
  EXPECT_EQ(Current(), "B");
  EXPECT_FALSE(animator->IsTriggerSet("Swap"));
  // The odd count matters: with an unspent trigger three more steps would end in A, while two
  // would return to B and hide the fault.
  for (int i = 0; i < 3; ++i) animator->Evaluate(0.1f);
  EXPECT_EQ(Current(), "B") << "one trigger, one transition";
  animator->SetTrigger("Swap");
  animator->Evaluate(0.1f);
  EXPECT_EQ(Current(), "A");
}

TEST_F(StateMachineTest, PlayAndCrossFadeTakeEffectAtTheNextEvaluation) {
  Base().states = {State("A", LineClip("A", 1, 0, 1)), State("B", LineClip("B", 2, 0, 1))};
  MakeAnimator();
  animator->Evaluate(0.1f);

  // The last argument is a fraction of the clip, so 0.25 of B's 2 s starts it at 0.5 s.
  animator->Play("B", 0, 0.25f);
  EXPECT_EQ(Current(), "A");
  // A zero-length step applies the request without moving time, which leaves the start offset
  // exact.
  animator->Evaluate(0.0f);
  EXPECT_EQ(Current(), "B");
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.25f);
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo().length, 2.0f);

  // A requested fade is already running during its first evaluation, so two steps of 0.1 finish
  // 0.2 s. A fade begun by a condition starts at the end of a step and needs one evaluation more.
  animator->CrossFade("A", 0.2f);
  animator->Evaluate(0.1f);
  EXPECT_TRUE(animator->IsInTransition());
  EXPECT_EQ(animator->GetNextAnimatorStateInfo().name, "A");
  animator->Evaluate(0.1f);
  EXPECT_FALSE(animator->IsInTransition());
  EXPECT_EQ(Current(), "A");

  ScopedLogCapture log;
  animator->Play("Nowhere");
  // A request for an unknown state is dropped: the current state plays on and one warning names
  // the missing one.
  animator->Evaluate(0.1f);
  EXPECT_EQ(Current(), "A");
  EXPECT_EQ(log.Warnings(), 1);
  EXPECT_TRUE(log.Contains("no state \"Nowhere\""));
}

TEST_F(StateMachineTest, SpeedParameterAndAnimatorSpeedScaleStateTime) {
  controller->parameters = {Param("RunSpeed", AnimatorParameterType::Float)};
  Base().states = {State("Run", LineClip("Run", 1, 0, 1))};
  Base().states[0].speed = 2.0f;
  Base().states[0].speedParameter = "RunSpeed";
  MakeAnimator();
  animator->SetFloat("RunSpeed", 0.5f);
  animator->SetSpeed(3.0f);
  // The three factors multiply: 2.0 for the state, 0.5 for its parameter and 3.0 for the animator
  // give 3.0. A step of 0.1 s therefore moves the 1 s clip by 0.3, and the reported speed is the
  // full product.
  animator->Evaluate(0.1f);
  const engine::AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo();
  EXPECT_NEAR(info.normalizedTime, 0.3f, 1e-5f);
  EXPECT_FLOAT_EQ(info.speed, 3.0f);
}

TEST_F(StateMachineTest, NonFiniteInputIsRefusedAndNeverReachesThePose) {
  controller->parameters = {Param("RunSpeed", AnimatorParameterType::Float)};
  Base().states = {State("Run", LineClip("Run", 1, 0, 1))};
  Base().states[0].speedParameter = "RunSpeed";
  MakeAnimator();
  // A valid value set first gives the refused ones something to leave in place. It also slows the
  // state to half speed, which the position check uses.
  animator->SetFloat("RunSpeed", 0.5f);

  ScopedLogCapture log;
  animator->SetFloat("RunSpeed", NAN);
  animator->SetFloat("RunSpeed", INFINITY);  // same run of bad values: no second line
  animator->SetSpeed(NAN);
  animator->SetLayerWeight(0, NAN);
  animator->Play("Run", 0, NAN);
  animator->Evaluate(NAN);
  // The one good step. Had a bad value got through above, the bone's position would show it.
  animator->Evaluate(0.2f);
  EXPECT_FLOAT_EQ(animator->GetFloat("RunSpeed"), 0.5f);
  EXPECT_FLOAT_EQ(animator->Speed(), 1.0f);
  EXPECT_TRUE(std::isfinite(BoneX()));
  // 0.2 s at speed 0.5 is 0.1 of the line from 0 to 1. The exact value also shows that the layer
  // weight and the state's time were left alone.
  EXPECT_NEAR(BoneX(), 0.1f, 1e-4f);
  EXPECT_EQ(log.Warnings(), 3);
  EXPECT_EQ(log.CountContaining("non-finite"), 1);

  // A finite value ends the run of bad ones, so the next NAN is reported afresh.
  animator->SetFloat("RunSpeed", 1.0f);
  animator->SetFloat("RunSpeed", NAN);
  EXPECT_EQ(log.CountContaining("non-finite"), 2) << "a new run of bad values is reported again";
}

TEST_F(StateMachineTest, UnknownOrMistypedParametersAreReportedOncePerName) {
  controller->parameters = {Param("Attack", AnimatorParameterType::Bool)};
  Base().states = {State("Idle")};
  MakeAnimator();
  ScopedLogCapture log;
  // Nine calls under three names give three warnings. A wrong type counts as misuse just like a
  // missing name, and so does a lookup by hash.
  for (int i = 0; i < 3; ++i) {
    animator->SetFloat("Attack", 1.0f);
    animator->SetBool("Missing", true);
    animator->SetTrigger(Animator::StringToHash("AlsoMissing"));
  }
  EXPECT_EQ(log.Warnings(), 3);
  EXPECT_TRUE(log.Contains("\"Attack\" is a Bool, not a Float"));
  EXPECT_TRUE(log.Contains("no parameter \"Missing\""));
  // The float write on a Bool is dropped, not converted, so 1.0 doesn't turn into true.
  EXPECT_FALSE(animator->GetBool("Attack"));
  EXPECT_TRUE(animator->HasParameter("Attack"));
  EXPECT_FALSE(animator->HasParameter("Missing"));
}

TEST_F(StateMachineTest, WithoutAControllerEveryCallIsAQuietNoOp) {
  // Added by hand because MakeAnimator would assign a controller. The inherited animator pointer
  // stays null here.
  Animator& a = root.AddComponent<Animator>();
  ScopedLogCapture log;
  a.SetBool("Attack", true);
  a.SetTrigger("Throw");
  a.Play("Idle");
  a.Evaluate(0.1f);
  EXPECT_FALSE(a.GetBool("Attack"));
  EXPECT_EQ(a.LayerCount(), 0);
  EXPECT_EQ(a.GetCurrentAnimatorStateInfo().name, "");
  // Counts lines of all levels, so even an informational message would fail this.
  EXPECT_EQ(log.Lines().size(), 0u);
}

}  // namespace
}  // namespace animation_test
