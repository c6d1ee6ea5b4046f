#pragma once
// AnimatorController: the state machine an Animator runs, as a settings asset.
//
//   {"type": "AnimatorController", "fields": {
//     "parameters": [{"name": "Speed", "type": "Float", "defaultFloat": 0},
//                    {"name": "Attack", "type": "Bool"}, {"name": "GunIndex", "type": "Int"},
//                    {"name": "Throw", "type": "Trigger"}],
//     "layers": [{
//       "name": "Base", "defaultState": "Idle",       default state: the first one when left out
//       "weight": 1, "mask": ["Hips/Spine"],          upper layers only; a mask entry takes its whole subtree
//       "states": [{
//         "name": "Run", "clip": {"asset": "Animation/Run"}, "speed": 1,
//         "speedParameter": "RunSpeed", "loop": true,
//         "behaviours": [{"type": "ExitKeySender", "fields": {"exitKey": "Game/Done"}}],
//         "transitions": [{"destination": "Idle", "duration": 0.2, "offset": 0,
//                          "hasExitTime": false, "exitTime": 1,
//                          "conditions": [{"mode": "Less", "parameter": "Speed", "threshold": 0.1}]}]}],
//       "anyStateTransitions": [{"destination": "Throw", "conditions": [{"mode": "If", "parameter": "Throw"}]}]}]}}
//
// Decisions:
//  - Transition "duration" is a fixed cross-fade in seconds (0 = cut); "exitTime"
//    and "offset" are normalized (1 = one pass of the state's clip).
//  - A transition fires when all its conditions hold and, with hasExitTime, the
//    state has reached exitTime (below 1 on a looping state: the tail of every loop).
//    Any-state transitions are tried first, then the state's own, in order.
//  - Condition modes: If/IfNot on Bool and Trigger; Greater/Less on Float and Int;
//    Equals/NotEqual on Int. Triggers a transition reads are reset when it fires.
//  - A layer's weight blends it over the layers below; the base layer is always 1.
//  - Names resolve when an animator first uses the controller; a transition or
//    condition that names something unknown is dropped with one error, and the
//    rest of the machine still runs. Build controllers in code before that use.
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/animation/runtime_animator_controller.h"
#include "engine/animation/state_machine_behaviour.h"

namespace engine {

enum class AnimatorParameterType : int32_t { Float = 0, Int = 1, Bool = 2, Trigger = 3 };
inline constexpr std::array<EnumName, 4> AnimatorParameterTypeNames{
    {{"Float", 0}, {"Int", 1}, {"Bool", 2}, {"Trigger", 3}}};
constexpr std::span<const EnumName> EnumNames(AnimatorParameterType) { return AnimatorParameterTypeNames; }

enum class AnimatorConditionMode : int32_t { If = 0, IfNot = 1, Greater = 2, Less = 3, Equals = 4, NotEqual = 5 };
inline constexpr std::array<EnumName, 6> AnimatorConditionModeNames{
    {{"If", 0}, {"IfNot", 1}, {"Greater", 2}, {"Less", 3}, {"Equals", 4}, {"NotEqual", 5}}};
constexpr std::span<const EnumName> EnumNames(AnimatorConditionMode) { return AnimatorConditionModeNames; }

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Float;
  float defaultFloat = 0.0f;
  int32_t defaultInt = 0;
  bool defaultBool = false;

  void Reflect(FieldVisitor& v);
};

struct AnimatorCondition {
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  std::string parameter;
  float threshold = 0.0f;  // Int parameters compare against it as a whole number

  void Reflect(FieldVisitor& v);
};

struct AnimatorTransition {
  std::string destination;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1.0f;   // normalized
  float duration = 0.0f;   // seconds of cross-fade
  float offset = 0.0f;     // normalized start time in the destination
  bool canTransitionToSelf = true;  // any-state transitions only: may restart the playing state

  void Reflect(FieldVisitor& v);
};

// A behaviour named by class in data. Loading "type" makes the prototype that
// "fields" then fill in; each Animator copies the prototype.
struct StateBehaviourEntry {
  std::string type;
  std::shared_ptr<StateMachineBehaviour> prototype;  // null when `type` names no behaviour class

  void Reflect(FieldVisitor& v);
};

struct AnimatorState {
  std::string name;
  std::shared_ptr<AnimationClip> clip;  // null: an empty state, one second long
  float speed = 1.0f;
  std::string speedParameter;  // a Float parameter multiplying `speed`; "" for none
  bool loop = true;
  std::vector<AnimatorTransition> transitions;
  std::vector<StateBehaviourEntry> behaviours;

  void Reflect(FieldVisitor& v);
};

struct AnimatorLayer {
  std::string name;
  std::string defaultState;
  float weight = 1.0f;
  std::vector<std::string> mask;  // child paths; empty = the whole object
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> anyStateTransitions;

  void Reflect(FieldVisitor& v);
};

// Names resolved to indices, with what could not be resolved left out.
struct CompiledCondition {
  int parameter = 0;  // index into AnimatorController::parameters
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  float threshold = 0.0f;
};

struct CompiledTransition {
  int destination = 0;  // state index in the layer
  bool hasExitTime = false;
  bool canTransitionToSelf = true;
  float exitTime = 1.0f;
  float duration = 0.0f;
  float offset = 0.0f;
  std::vector<CompiledCondition> conditions;
};

struct CompiledState {
  int nameHash = 0;
  int speedParameter = -1;
  float speed = 1.0f;
  std::vector<CompiledTransition> transitions;
  std::vector<StateMachineBehaviour*> behaviours;  // prototypes, copied by each animator
};

struct CompiledLayer {
  int defaultState = -1;  // -1: the layer has no states
  std::vector<CompiledState> states;
  std::vector<CompiledTransition> anyState;
};

struct CompiledStateMachine {
  std::vector<CompiledLayer> layers;
  std::unordered_map<int, int> parameterByHash;  // name hash -> parameter index
  int errors = 0;
};

class AnimatorController : public RuntimeAnimatorController {
  ENGINE_TYPE(AnimatorController)

 public:
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorLayer> layers;

  // Resolved once, on first call; errors are logged then.
  const CompiledStateMachine& Compiled();

  // State index in `layer` by name, or -1.
  int FindState(int layer, std::string_view name) const;

  AnimatorController* StateMachine() override { return this; }
  const AnimationClip* ClipFor(const AnimatorState& state) const override { return state.clip.get(); }

  void Reflect(FieldVisitor& v) override;

 private:
  void Compile();

  std::unique_ptr<CompiledStateMachine> compiled_;
};

}  // namespace engine
