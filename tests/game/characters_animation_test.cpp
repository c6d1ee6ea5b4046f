/*
 * Checks the animation side of characters: the controllers that write animator parameters, the
 * choice of attack clips, and the handlers that turn animation events into game events. Controller
 * tests build a complete figure and read the results back from its animator. Event tests feed
 * handlers by hand and collect what arrives on the shared event bus through a listener. Fields
 * that are normally authored are filled in with SetField, before the call that uses them.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "characters/animation/animation_effect_event_handler.h"
#include "characters/animation/animation_keys_event_handler.h"
#include "characters/animation/animator_parameter.h"
#include "characters/animation/character_animation_events_handler.h"
#include "characters/animation/combine_animation_event_handler.h"
#include "characters/animation/look_at_camera_object.h"
#include "characters/animation/state_animator_listener.h"
#include "characters_fixture.h"
#include "core/events/events_manager.h"
#include "core/events/i_event_handler.h"

namespace characters_testing {
namespace {

// Gives each test a freshly built hostage, so parameters and triggers set by one test do not reach
// the next.
class CharacterAnimation : public CharactersTest {
 protected:
  CharacterAnimation() { f = Build<HostageCharacter>("Hostage", {0, 0, 0}); }
  Figure f;
};

TEST_F(CharacterAnimation, SpeedKeepsItsRealTimePaceAndHoldsWhileTimeIsFrozen) {
  world_.GetTime().SetTimeScale(0.5f);
  f.animation->SetSpeed(4.0f);
  // The parameter is the speed divided by the time scale, 4 / 0.5 = 8, so the clip's pace stays
  // the same in real time when the game is slowed. At a scale of 0 the division has no result and
  // the last value, 8, is kept.
  EXPECT_FLOAT_EQ(f.animator->GetFloat("Speed"), 8.0f);
  world_.GetTime().SetTimeScale(0.0f);
  f.animation->SetSpeed(3.0f);
  EXPECT_FLOAT_EQ(f.animator->GetFloat("Speed"), 8.0f) << "no infinity at a time scale of 0";
  world_.GetTime().SetTimeScale(1.0f);
  f.animation->SetSpeed(3.0f);
  EXPECT_FLOAT_EQ(f.animator->GetFloat("Speed"), 3.0f);
}

TEST_F(CharacterAnimation, SettersReachTheirParametersAndKillStopsTheAnimator) {
  f.animation->SetAttack(true);
  f.animation->SetGunIndex(3);
  f.animation->PlayJump();
  f.animation->SetJump(true);
  EXPECT_TRUE(f.animator->GetBool("Attack"));
  EXPECT_EQ(f.animator->GetInteger("GunIndex"), 3);
  EXPECT_TRUE(f.animator->IsTriggerSet("StartJump"));
  // SetJump(true) fires the activating trigger and leaves the other one alone; StartJump comes
  // from PlayJump().
  EXPECT_TRUE(f.animator->IsTriggerSet("JumpActivate"));
  EXPECT_FALSE(f.animator->IsTriggerSet("JumpDeactivate"));

  // Moves the model off its parent's origin by hand. One step has to bring the local position back
  // to exactly zero, as the check uses plain equality.
  f.model->GetTransform().SetLocalPosition({0.3f, 0, 0.2f});
  world_.Step();
  EXPECT_EQ(f.model->GetTransform().LocalPosition(), glm::vec3(0.0f)) << "the model stays on the origin";

  f.animation->Kill();
  EXPECT_FALSE(f.animator->Enabled());
  EXPECT_TRUE(f.ragdoll->IsSimulated());
}

TEST_F(CharacterAnimation, ControllerWithoutAnimatorIgnoresEveryCall) {
  // This second controller sits on the same root but has not been given an animator. Its calls
  // must return quietly and not reach the figure's animator, which is why that one is still
  // enabled after Kill().
  auto& bare = f.root->AddComponent<CharacterAnimationController>();
  bare.SetSpeed(1.0f);
  bare.SetAttack(true);
  bare.PlayThrowing();
  bare.Kill();
  EXPECT_TRUE(f.animator->Enabled());
}

// Builds a player whose attack clips are chosen by the test. Clips are told apart by pointer, so
// two clips of equal length still count as different.
class PlayerAttackClips : public CharactersTest {
 protected:
  static std::shared_ptr<engine::AnimationClip> Clip(float seconds) {
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->length = seconds;
    return clip;
  }
  PlayerAnimationController& Controller(const std::vector<std::shared_ptr<engine::AnimationClip>>& clips) {
    f = Build<HostageCharacter, PlayerAnimationController>("Player", {0, 0, 0});
    auto* controller = static_cast<PlayerAnimationController*>(f.animation);
    // The clips go in before Initialize(), which installs the override controller that InSlot()
    // reads.
    SetField(*controller, "_attackClips", clips);
    controller->Initialize();
    return *controller;
  }
  // The clip that now stands in the attack slot, which shows what the last SetAttack(true) picked.
  std::shared_ptr<engine::AnimationClip> InSlot(PlayerAnimationController& c) {
    return c.AnimatorOverrideController()->Get(PlayerAnimationController::kAttackSlot);
  }
  Figure f;
};

TEST_F(PlayerAttackClips, InitializeInstallsAnOverrideOfTheOriginalController) {
  PlayerAnimationController& c = Controller({Clip(0.5f)});
  ASSERT_NE(c.AnimatorOverrideController(), nullptr);
  EXPECT_EQ(f.animator->GetRuntimeAnimatorController(), c.AnimatorOverrideController());
}

TEST_F(PlayerAttackClips, ASingleClipIsUsedForEveryStrike) {
  auto only = Clip(0.5f);
  PlayerAnimationController& c = Controller({only});
  // Leaving out the last clip would leave nothing to pick from when there is just one, so a single
  // clip has to be allowed to repeat.
  for (int strike = 0; strike < 3; ++strike) {
    c.SetAttack(true);
    EXPECT_EQ(InSlot(c), only);
    c.SetAttack(false);
  }
}

TEST_F(PlayerAttackClips, ANewStrikeAfterTheClipHasPlayedTakesAnotherClip) {
  auto first = Clip(0.5f);
  auto second = Clip(0.5f);
  // Two clips make a random choice testable: the first pick may be either, but once that one is
  // excluded the next pick has to be the other.
  PlayerAnimationController& c = Controller({first, second});
  c.SetAttack(true);
  const auto picked = InSlot(c);
  ASSERT_TRUE(picked == first || picked == second);
  EXPECT_FALSE(c.CanRandomAttackAnimation());

  // Still striking within the clip: no new pick.
  c.SetAttack(true);
  EXPECT_EQ(InSlot(c), picked);
  // At 60 frames a second 0.5 s is 30 frames; the other five are margin.
  world_.Step(35);  // the clip's 0.5 s have passed
  EXPECT_TRUE(c.CanRandomAttackAnimation());
  c.SetAttack(true);
  EXPECT_NE(InSlot(c), picked) << "the last clip is excluded";

  // Ending the strike allows the next pick at once.
  c.SetAttack(false);
  EXPECT_TRUE(c.CanRandomAttackAnimation());
  c.SetAttack(true);
  // The second clip is now the excluded one, so the pick has to return to the first choice. No
  // time passes between the strikes, which shows that SetAttack(false) lifts the wait by itself.
  EXPECT_EQ(InSlot(c), picked);
}

// Bus keys that arrived.
class BusListener : public IEventHandler {
 public:
  void OnEvent(const std::string& eventKey, const std::vector<std::any>& /*pars*/) override { keys.push_back(eventKey); }
  std::vector<std::string> keys;
};

// Subscribes one listener to the bus keys the tests use. The bus is a singleton that outlives the
// fixture and is handed the listener's address, so the destructor must unsubscribe the same keys;
// a key added to one list has to be added to the other.
class AnimationEvents : public CharactersTest {
 protected:
  AnimationEvents() {
    for (const char* key : {"Test/Landing", "Test/Other", "Test/StateLeft"}) {
      EventsManager::Instance().Subscribe(key, &listener, false);
    }
  }
  ~AnimationEvents() override {
    for (const char* key : {"Test/Landing", "Test/Other", "Test/StateLeft"}) {
      EventsManager::Instance().Unsubscribe(key, &listener);
    }
  }
  // The function name decides which receiver takes the event; the string parameter is the key that
  // receiver looks up.
  static engine::AnimationEvent Event(const std::string& function, const std::string& key) {
    engine::AnimationEvent event;
    event.functionName = function;
    event.stringParameter = key;
    return event;
  }
  BusListener listener;
};

TEST_F(AnimationEvents, KeysHandlerSendsTheFirstMatchingBusKeyOnly) {
  engine::SceneObject& model = Object("Model", {0, 0, 0});
  auto& keys = model.AddComponent<AnimationKeysEventHandler>();
  // Two entries share the key "land", so the test can tell a search that stops at the first match
  // from one that sends them all.
  SetField(keys, "_infos",
           std::vector<AnimationKeysEventHandler::EventInfo>{
               {"land", "Test/Landing"}, {"land", "Test/Other"}, {"other", "Test/Other"}});
  EXPECT_TRUE(keys.OnAnimationEvent(Event("OnEvent", "land")));
  EXPECT_EQ(listener.keys, std::vector<std::string>{"Test/Landing"});
  // Called directly, without the function name check, so here it is the key lookup that finds
  // nothing.
  keys.OnEvent("unknown");
  EXPECT_EQ(listener.keys.size(), 1u);
  EXPECT_FALSE(keys.OnAnimationEvent(Event("SomethingElse", "land"))) << "not this receiver's function";
}

TEST_F(AnimationEvents, CombineHandlerPassesTheKeyToEachHandlerInOrder) {
  engine::SceneObject& model = Object("Model", {0, 0, 0});
  engine::SceneObject& elsewhere = Object("Elsewhere", {0, 0, 0});
  auto& first = elsewhere.AddComponent<AnimationKeysEventHandler>();
  auto& second = elsewhere.AddComponent<AnimationKeysEventHandler>();
  SetField(first, "_infos", std::vector<AnimationKeysEventHandler::EventInfo>{{"k", "Test/Landing"}});
  SetField(second, "_infos", std::vector<AnimationKeysEventHandler::EventInfo>{{"k", "Test/Other"}});
  auto& combine = model.AddComponent<CombineAnimationEventHandler>();
  // The list contains the combining handler itself. It has to pass over that entry, because
  // calling itself with the same key would recurse without end, and still go on to the handler
  // after it.
  SetField(combine, "_eventHandlers",
           std::vector<engine::Ref<AnimationEventHandler>>{&first, &combine, &second});
  combine.OnEvent("k");
  EXPECT_EQ(listener.keys, (std::vector<std::string>{"Test/Landing", "Test/Other"}));
}

TEST_F(AnimationEvents, EffectHandlerWithoutAMatchSpawnsNothing) {
  engine::SceneObject& model = Object("Model", {0, 0, 0});
  auto& effects = model.AddComponent<AnimationEffectEventHandler>();
  SetField(effects, "_eventInfos", std::vector<AnimationEffectEventHandler::EventInfo>{{"step", {}}});
  // First a key with no entry, then an entry whose effect is empty; the handler has to return
  // normally from both.
  effects.OnEvent("jump");
  effects.OnEvent("step");  // a matching entry with no effect authored
  SUCCEED();
}

TEST_F(AnimationEvents, ShotCueRaisesShotAvailable) {
  engine::SceneObject& model = Object("Model", {0, 0, 0});
  auto& handler = model.AddComponent<CharacterAnimationEventsHandler>();
  int shots = 0;
  handler.OnShotAvailable.Add([&] { ++shots; });
  EXPECT_TRUE(handler.OnAnimationEvent(Event("ShotAvailable", "")));
  // Another function's event is refused and must not raise the cue, so the count stays at 1.
  EXPECT_FALSE(handler.OnAnimationEvent(Event("OnEvent", "x")));
  EXPECT_EQ(shots, 1);
}

TEST_F(AnimationEvents, StateListenerSendsItsKeyWhenTheStateIsLeft) {
  engine::SceneObject& model = Object("Model", {0, 0, 0});
  auto& animator = model.AddComponent<engine::Animator>();
  auto machine = CharacterMachine();
  engine::AnimatorState run;
  run.name = "Run";
  // The shared test machine gets a second state, so that there is somewhere to go when Idle is
  // left.
  machine->layers[0].states.push_back(run);
  animator.SetRuntimeAnimatorController(machine);
  auto* listenerBehaviour = animator.AddBehaviour<StateAnimatorListener>("Idle");
  ASSERT_NE(listenerBehaviour, nullptr);
  listenerBehaviour->exitKey = "Test/StateLeft";
  // The first evaluation runs while Idle is current, and being in the state must not send the exit
  // key. It goes out once Play() has moved to Run and the animator has been evaluated again.
  animator.Evaluate(0.1f);
  EXPECT_TRUE(listener.keys.empty());
  animator.Play("Run");
  animator.Evaluate(0.1f);
  EXPECT_EQ(listener.keys, std::vector<std::string>{"Test/StateLeft"});
}

TEST_F(AnimationEvents, AnimatorParametersPushTheirValueByName) {
  auto machine = CharacterMachine();
  engine::SceneObject& model = Object("Model", {0, 0, 0});
  auto& animator = model.AddComponent<engine::Animator>();
  animator.SetRuntimeAnimatorController(machine);
  // Each kind of parameter gets a value that differs from 0 or false, so a push that did nothing
  // would be noticed.
  AnimatorParameter::Float("Speed", 2.5f).PushToAnimator(animator);
  AnimatorParameter::Bool("Attack", true).PushToAnimator(animator);
  AnimatorParameter::Int("GunIndex", 4).PushToAnimator(animator);
  AnimatorParameter::Trigger("Throw").PushToAnimator(animator);
  EXPECT_FLOAT_EQ(animator.GetFloat("Speed"), 2.5f);
  EXPECT_TRUE(animator.GetBool("Attack"));
  EXPECT_EQ(animator.GetInteger("GunIndex"), 4);
  EXPECT_TRUE(animator.IsTriggerSet("Throw"));
}

TEST_F(AnimationEvents, LookAtCameraObjectFacesItsTarget) {
  engine::SceneObject& label = Object("Label", {0, 0, 0});
  engine::SceneObject& rig = Object("Rig", {0, 0, 5});
  auto& look = label.AddComponent<LookAtCameraObject>();
  world_.Step();
  EXPECT_EQ(look.LookTarget(), nullptr);
  look.SetLookTarget(&rig.GetTransform());
  // The target moves after it was assigned, so the label has to follow the transform and not a
  // position stored earlier. From the origin, (5, 0, 0) lies in direction (1, 0, 0).
  rig.GetTransform().SetPosition({5, 0, 0});
  world_.Step();
  EXPECT_NEAR(glm::distance(label.GetTransform().Forward(), glm::vec3(1, 0, 0)), 0.0f, 1e-4f);
}

}  // namespace
}  // namespace characters_testing
