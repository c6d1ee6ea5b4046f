/*
 * The base class holds the name, and nested subclasses add a typed value and pick the matching
 * animator setter. Code holding a base reference can push a parameter without knowing its type.
 * Nothing reaches an animator until PushToAnimator is called.
 */
#pragma once
// A named animator parameter with its value, pushed onto any animator later
// (screens keep their show and hide parameters this way).
#include <string>
#include <utility>

#include "engine/animation/animator.h"

class AnimatorParameter {
 public:
  explicit AnimatorParameter(std::string name) : Name(std::move(name)) {}
  // Virtual so that a subclass can be deleted through a base pointer.
  virtual ~AnimatorParameter() = default;

  virtual void PushToAnimator(engine::Animator& animator) const = 0;

  std::string Name;

  // Only declared here: the subclasses derive from this class, which must be complete first.
  class Bool;
  class Int;
  class Float;
  class Trigger;
};

class AnimatorParameter::Bool : public AnimatorParameter {
 public:
  Bool(std::string name, bool value) : AnimatorParameter(std::move(name)), Value(value) {}
  void PushToAnimator(engine::Animator& animator) const override { animator.SetBool(Name, Value); }
  // Read at push time, so a change shows up only with the next push.
  bool Value;
};

class AnimatorParameter::Int : public AnimatorParameter {
 public:
  Int(std::string name, int value) : AnimatorParameter(std::move(name)), Value(value) {}
  void PushToAnimator(engine::Animator& animator) const override { animator.SetInteger(Name, Value); }
  int Value;
};

class AnimatorParameter::Float : public AnimatorParameter {
 public:
  Float(std::string name, float value) : AnimatorParameter(std::move(name)), Value(value) {}
  void PushToAnimator(engine::Animator& animator) const override { animator.SetFloat(Name, Value); }
  float Value;
};

// Carries no value; a push sets the trigger by name alone.
class AnimatorParameter::Trigger : public AnimatorParameter {
 public:
  explicit Trigger(std::string name) : AnimatorParameter(std::move(name)) {}
  void PushToAnimator(engine::Animator& animator) const override { animator.SetTrigger(Name); }
};
