/*
 * Loads an animator controller's data field by field and turns it into the indexed form that the
 * runtime plays. The Reflect methods read or write the authored parameters, layers, states and
 * transitions, and create a behaviour object for each entry whose type is known. The first call to
 * Compiled() runs the Compiler, which replaces parameter and state names with indices and checks
 * values. A problem is logged and counted, then a fallback is used or the faulty item is left out,
 * so compilation still finishes. The result is cached, so later edits to the authored data show
 * only after Compile() runs again.
 */
#include "engine/animation/animator_controller.h"

#include <cmath>

#include "engine/assets/field_visitor.h"
#include "engine/core/log.h"

namespace engine {

ENGINE_DEFINE_ABSTRACT_TYPE(RuntimeAnimatorController, DataAsset)
ENGINE_DEFINE_TYPE(AnimatorController, RuntimeAnimatorController)

namespace {

// Lets "fields" reach whichever behaviour class "type" named.
struct BehaviourFields {
  StateMachineBehaviour* target = nullptr;
  void Reflect(FieldVisitor& v) {
    if (target) target->Reflect(v);
  }
};

// Returns null for an unknown class name or one that is not a StateMachineBehaviour. The IsA test
// is what makes the static_cast downcast below valid, so it must stay ahead of it.
std::shared_ptr<StateMachineBehaviour> MakeBehaviour(const std::string& className) {
  const TypeInfo* type = TypeRegistry::Get().Find(className);
  if (!type || !type->IsA(StateMachineBehaviour::StaticType())) return nullptr;
  std::unique_ptr<Reflected> made = TypeRegistry::Get().Create(className);
  return std::shared_ptr<StateMachineBehaviour>(static_cast<StateMachineBehaviour*>(made.release()));
}

bool Finite(float value) { return std::isfinite(value); }

// A mode outside the name table is printed as its number, so a bad value in the data can still be
// reported.
std::string ModeName(AnimatorConditionMode mode) {
  const auto index = static_cast<size_t>(mode);
  if (index < AnimatorConditionModeNames.size()) return std::string(AnimatorConditionModeNames[index].name);
  return std::to_string(static_cast<int>(mode));
}

}  // namespace

void AnimatorParameter::Reflect(FieldVisitor& v) {
  v.Field("name", name);
  v.Field("type", type);
  v.Field("defaultFloat", defaultFloat);
  v.Field("defaultInt", defaultInt);
  v.Field("defaultBool", defaultBool);
}

void AnimatorCondition::Reflect(FieldVisitor& v) {
  v.Field("mode", mode);
  v.Field("parameter", parameter);
  v.Field("threshold", threshold);
}

void AnimatorTransition::Reflect(FieldVisitor& v) {
  v.Field("destination", destination);
  v.Field("conditions", conditions);
  v.Field("hasExitTime", hasExitTime);
  v.Field("exitTime", exitTime);
  v.Field("duration", duration);
  v.Field("offset", offset);
  v.Field("canTransitionToSelf", canTransitionToSelf);
}

void StateBehaviourEntry::Reflect(FieldVisitor& v) {
  v.Field("type", type);
  // The type has to be visited first, since it selects the class to create. An existing prototype
  // of the same type is kept along with its field values; a changed type replaces it with a new
  // object.
  if (!prototype || prototype->Type().name != type) prototype = MakeBehaviour(type);
  if (!prototype) return;  // reported when the controller is compiled
  BehaviourFields fields{prototype.get()};
  v.Field("fields", fields);
}

void AnimatorState::Reflect(FieldVisitor& v) {
  v.Field("name", name);
  v.Field("clip", clip);
  v.Field("speed", speed);
  v.Field("speedParameter", speedParameter);
  v.Field("loop", loop);
  v.Field("transitions", transitions);
  v.Field("behaviours", behaviours);
}

void AnimatorLayer::Reflect(FieldVisitor& v) {
  v.Field("name", name);
  v.Field("defaultState", defaultState);
  v.Field("weight", weight);
  v.Field("mask", mask);
  v.Field("states", states);
  v.Field("anyStateTransitions", anyStateTransitions);
}

void AnimatorController::Reflect(FieldVisitor& v) {
  RuntimeAnimatorController::Reflect(v);
  v.Field("parameters", parameters);
  v.Field("layers", layers);
}

const CompiledStateMachine& AnimatorController::Compiled() {
  // Compilation is put off until first use, so the layers and parameters must be filled in before
  // this call.
  if (!compiled_) Compile();
  return *compiled_;
}

// Returns the first match, or -1 for a layer out of range or an unknown name. When two states
// share a name, only the earlier can be reached by it.
int AnimatorController::FindState(int layer, std::string_view name) const {
  if (layer < 0 || layer >= static_cast<int>(layers.size())) return -1;
  const auto& states = layers[layer].states;
  for (size_t i = 0; i < states.size(); ++i) {
    if (states[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

namespace {

class Compiler {
 public:
  Compiler(AnimatorController& controller, CompiledStateMachine& out) : controller_(controller), out_(out) {}

  void Run() {
    for (size_t i = 0; i < controller_.parameters.size(); ++i) {
      const AnimatorParameter& p = controller_.parameters[i];
      if (p.name.empty()) {
        Error("parameters[" + std::to_string(i) + "] has no name; skipped");
        continue;
      }
      // emplace leaves an existing entry alone, so the first declaration wins: "Speed" at indices
      // 0 and 3 stays mapped to 0. The stored index points into the authored list, so skipped
      // entries do not shift it.
      if (!out_.parameterByHash.emplace(AnimatorStringToHash(p.name), static_cast<int>(i)).second) {
        Error("parameter \"" + p.name + "\" is declared twice; the first is used");
      }
    }
    for (size_t l = 0; l < controller_.layers.size(); ++l) CompileLayer(static_cast<int>(l));
  }

 private:
  void Error(const std::string& message) {
    // Counts the problem without stopping the compile; callers choose the fallback or return.
    ++out_.errors;
    LogError("animator controller \"" + controller_.Name() + "\": " + message);
  }

  void CompileLayer(int l) {
    AnimatorLayer& layer = controller_.layers[l];
    const std::string where = "layer \"" + layer.name + "\"";
    // This reference stays valid because no other layer is appended until this one is finished.
    CompiledLayer& compiled = out_.layers.emplace_back();
    for (size_t s = 0; s < layer.states.size(); ++s) {
      const AnimatorState& state = layer.states[s];
      // A repeated name resolves to its first index: for a second "Idle" at index 2, FindState
      // gives 0, which differs from 2.
      if (controller_.FindState(l, state.name) != static_cast<int>(s)) {
        Error(where + ": state \"" + state.name + "\" is declared twice; the first is used by name");
      }
    }
    if (!layer.states.empty()) {
      compiled.defaultState = layer.defaultState.empty() ? 0 : controller_.FindState(l, layer.defaultState);
      if (compiled.defaultState < 0) {
        Error(where + ": default state \"" + layer.defaultState + "\" does not exist; the first state is used");
        compiled.defaultState = 0;
      }
    }
    for (const AnimatorState& state : layer.states) {
      // Every authored state gets an entry, duplicates included, so indices from FindState also
      // fit the compiled list.
      CompiledState& cs = compiled.states.emplace_back();
      const std::string at = where + ", state \"" + state.name + "\"";
      cs.nameHash = AnimatorStringToHash(state.name);
      cs.speed = state.speed;
      // The finite test is needed because NaN < 0 is false. A speed of 0 is accepted.
      if (!Finite(state.speed) || state.speed < 0.0f) {
        Error(at + ": speed must be a finite number >= 0; 1 is used");
        cs.speed = 1.0f;
      }
      if (!state.speedParameter.empty()) {
        cs.speedParameter = Parameter(state.speedParameter);
        // The negative test must come first, as the index is used on the parameter list right
        // after it.
        if (cs.speedParameter < 0 ||
            controller_.parameters[cs.speedParameter].type != AnimatorParameterType::Float) {
          Error(at + ": speed parameter \"" + state.speedParameter + "\" is not a Float parameter; ignored");
          cs.speedParameter = -1;
        }
      }
      for (size_t t = 0; t < state.transitions.size(); ++t) {
        CompileTransition(l, state.transitions[t], at + ", transitions[" + std::to_string(t) + "]", cs.transitions);
      }
      for (size_t b = 0; b < state.behaviours.size(); ++b) {
        const StateBehaviourEntry& entry = state.behaviours[b];
        if (entry.prototype) {
          // Borrowed pointer: the authored entry owns the prototype and must keep it alive while
          // the compiled machine is in use.
          cs.behaviours.push_back(entry.prototype.get());
        } else {
          Error(at + ", behaviours[" + std::to_string(b) + "]: \"" + entry.type +
                "\" is not a state behaviour class; skipped");
        }
      }
    }
    for (size_t t = 0; t < layer.anyStateTransitions.size(); ++t) {
      CompileTransition(l, layer.anyStateTransitions[t], where + ", anyStateTransitions[" + std::to_string(t) + "]",
                        compiled.anyState);
    }
  }

  int Parameter(const std::string& name) const {
    auto it = out_.parameterByHash.find(AnimatorStringToHash(name));
    // Comparing the name as well rejects a different name that happens to have the same hash.
    if (it == out_.parameterByHash.end() || controller_.parameters[it->second].name != name) return -1;
    return it->second;
  }

  void CompileTransition(int l, const AnimatorTransition& t, const std::string& at, std::vector<CompiledTransition>& out) {
    CompiledTransition ct;
    // Looked up in the authored states, so a transition may lead to a state that has not been
    // compiled yet.
    ct.destination = controller_.FindState(l, t.destination);
    if (ct.destination < 0) return Error(at + ": destination state \"" + t.destination + "\" does not exist; dropped");
    if (!Finite(t.exitTime) || !Finite(t.duration) || !Finite(t.offset) || t.duration < 0.0f || t.exitTime < 0.0f) {
      return Error(at + ": exitTime, duration and offset must be finite and not negative; dropped");
    }
    if (!t.hasExitTime && t.conditions.empty()) {
      return Error(at + ": has neither conditions nor an exit time, so it would fire every frame; dropped");
    }
    ct.hasExitTime = t.hasExitTime;
    ct.canTransitionToSelf = t.canTransitionToSelf;
    ct.exitTime = t.exitTime;
    ct.duration = t.duration;
    ct.offset = t.offset;
    for (const AnimatorCondition& c : t.conditions) {
      const int p = Parameter(c.parameter);
      // One bad condition drops the whole transition. Omitting just the condition would let the
      // transition fire more easily than authored.
      if (p < 0) return Error(at + ": condition parameter \"" + c.parameter + "\" does not exist; dropped");
      if (!Finite(c.threshold)) return Error(at + ": condition threshold is not finite; dropped");
      const AnimatorParameterType type = controller_.parameters[p].type;
      const bool flag = type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
      // Stays false for a mode the switch does not list, so such a condition is refused too.
      bool fits = false;
      switch (c.mode) {
        case AnimatorConditionMode::If:
        case AnimatorConditionMode::IfNot: fits = flag; break;
        case AnimatorConditionMode::Greater:
        // Accepts both Int and Float, whereas equality takes only Int: Greater on a Float passes,
        // Equals on a Float drops the transition.
        case AnimatorConditionMode::Less: fits = !flag; break;
        case AnimatorConditionMode::Equals:
        case AnimatorConditionMode::NotEqual: fits = type == AnimatorParameterType::Int; break;
      }
      if (!fits) {
        return Error(at + ": condition mode " + ModeName(c.mode) +
                     " does not apply to parameter \"" + c.parameter + "\"; dropped");
      }
      ct.conditions.push_back({p, c.mode, c.threshold});
    }
    // Reached only when every check passed. Authored order is kept, but dropped transitions leave
    // no gap, so compiled positions can differ from the indices in the log.
    out.push_back(std::move(ct));
  }

  AnimatorController& controller_;
  CompiledStateMachine& out_;
};

}  // namespace

void AnimatorController::Compile() {
  // Starts from an empty result, so nothing carries over from an earlier compile. References
  // obtained from Compiled() before this point must be fetched again.
  compiled_ = std::make_unique<CompiledStateMachine>();
  Compiler(*this, *compiled_).Run();
}

}  // namespace engine
