/*
 * Gives the animation tests a small character and terse builders, so a test can state a whole
 * state machine in a few lines. The fixture creates a root with a child "Bone" and a controller
 * with one empty layer; a test fills that controller through Base(), then calls MakeAnimator to
 * put it to work on the root. Curve paths are relative to that root, which is why the default path
 * "Bone" finds the child. Animator and test share the same controller object.
 */
#pragma once
// Shared by the animation tests: a character with a bone, a controller built in
// code and small builders for clips, states and transitions.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/animation/animation.h"
#include "support/test_world.h"

namespace animation_test {

using engine::AnimatorConditionMode;
using engine::AnimatorParameterType;

// A straight line from `from` at 0 to `to` at `length` seconds on one property.
inline std::shared_ptr<engine::AnimationClip> LineClip(const std::string& name, float length, float from, float to,
                                                       const std::string& path = "Bone",
                                                       const std::string& property = "localPosition.x") {
  auto clip = std::make_shared<engine::AnimationClip>();
  clip->SetResourcePath("Clips/" + name);
  // The empty string is the component class, which here means the transform. The clip's length
  // isn't set, yet the state info reports the span of the curve: a 2 s line reads back as 2.0.
  clip->curves.push_back({path, "", property, engine::AnimationCurve::Linear(0.0f, from, length, to)});
  return clip;
}

// Without a clip the state poses nothing, which suits tests that look at transitions alone.
inline engine::AnimatorState State(std::string name, std::shared_ptr<engine::AnimationClip> clip = nullptr,
                                   bool loop = true) {
  engine::AnimatorState state;
  state.name = std::move(name);
  state.clip = std::move(clip);
  state.loop = loop;
  return state;
}

// A duration of 0 makes a cut; a positive one is a cross-fade in seconds.
inline engine::AnimatorTransition To(std::string destination, std::vector<engine::AnimatorCondition> conditions,
                                     float duration = 0.0f) {
  engine::AnimatorTransition t;
  t.destination = std::move(destination);
  t.conditions = std::move(conditions);
  t.duration = duration;
  return t;
}

// The exit time counts passes of the clip, not seconds, so 1.0 is the end of the first pass. It
// has no effect without hasExitTime.
inline engine::AnimatorTransition AfterExitTime(std::string destination, float exitTime,
                                                std::vector<engine::AnimatorCondition> conditions = {}) {
  engine::AnimatorTransition t = To(std::move(destination), std::move(conditions));
  t.hasExitTime = true;
  t.exitTime = exitTime;
  return t;
}

inline engine::AnimatorParameter Param(std::string name, AnimatorParameterType type) {
  engine::AnimatorParameter p;
  p.name = std::move(name);
  p.type = type;
  return p;
}

class AnimationTest : public ::testing::Test {
 protected:
  AnimationTest()
      : root(world.GetWorld().CreateObject("Character")),
        bone(world.GetWorld().CreateObject("Bone", &root.GetTransform())),
        controller(std::make_shared<engine::AnimatorController>()) {
    controller->SetResourcePath("Animation/Test");
    controller->layers.emplace_back().name = "Base";
  }

  // Looks the layer up on each call, so it stays right after layers are added; a reference kept
  // from before may not.
  engine::AnimatorLayer& Base() { return controller->layers[0]; }
  // The name must exist in that layer, as the index found is used unchecked.
  engine::AnimatorState& StateNamed(const std::string& name, int layer = 0) {
    return controller->layers[layer].states[controller->FindState(layer, name)];
  }

  // Call once the controller is complete: its names resolve on first use.
  engine::Animator& MakeAnimator() {
    animator = &root.AddComponent<engine::Animator>();
    animator->SetRuntimeAnimatorController(controller);
    return *animator;
  }

  std::string Current(int layer = 0) { return animator->GetCurrentAnimatorStateInfo(layer).name; }
  float BoneX() const { return bone.GetTransform().LocalPosition().x; }

  // Must stay declared before root and bone: members are initialised in this order, and both are
  // created inside this world.
  testing_support::TestWorld world;
  engine::SceneObject& root;
  engine::SceneObject& bone;
  std::shared_ptr<engine::AnimatorController> controller;
  // Null until MakeAnimator runs, so Current() may be called only after it.
  engine::Animator* animator = nullptr;
};

}  // namespace animation_test
