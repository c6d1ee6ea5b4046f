/*
 * Runs an animator controller's state machine for one object and turns it into a pose and events.
 * Evaluate drives everything: it rebuilds the runtime when the controller has changed, binds
 * clips, applies queued Play and CrossFade requests, steps every layer, writes the blended pose
 * and finally delivers events. A layer holds a current state and, during a fade, a next one whose
 * index is otherwise -1. Behaviours and receivers are called in the middle of this, so evaluating_
 * blocks nested evaluation and postpones rebuilding and controller swaps until the pass is over.
 */
#include "engine/animation/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/animation_system.h"
#include "engine/assets/field_copy.h"
#include "engine/assets/field_visitor.h"
#include "engine/core/log.h"
#include "engine/scene/scene_object.h"

namespace engine {

ENGINE_DEFINE_TYPE(Animator, Component)

namespace {

// Passes a long frame may fire events for; beyond that only the latest count.
constexpr int kMaxEventPasses = 16;

const char* TypeName(AnimatorParameterType type) {
  switch (type) {
    case AnimatorParameterType::Float: return "Float";
    case AnimatorParameterType::Int: return "Int";
    case AnimatorParameterType::Bool: return "Bool";
    case AnimatorParameterType::Trigger: return "Trigger";
  }
  return "parameter";
}

// Callers may know a parameter only by its id, so an empty name falls back to the number.
std::string Named(int id, std::string_view name) {
  if (name.empty()) return "with id " + std::to_string(id);
  std::string quoted = "\"";
  quoted.append(name).append("\"");
  return quoted;
}

}  // namespace

void Animator::Reflect(FieldVisitor& v) {
  Component::Reflect(v);
  v.Field("_controller", _controller);
  v.Field("_updateMode", _updateMode);
  v.Field("_speed", _speed);
}

void Animator::OnEnable() {
  if (AnimationSystem* system = AnimationSystem::TryCurrent()) {
    // The flag limits this to one warning, however often the component is enabled.
    system->Add(*this);
  } else if (!warnedNoSystem_) {
    warnedNoSystem_ = true;
    LogWarning(Describe() + ": no AnimationSystem is registered, so it will not play");
  }
}

void Animator::OnDisable() {
  if (AnimationSystem* system = AnimationSystem::TryCurrent()) system->Remove(*this);
}

std::string Animator::Describe() const { return "animator on \"" + GetSceneObject().Name() + "\""; }

void Animator::SetRuntimeAnimatorController(std::shared_ptr<RuntimeAnimatorController> controller) {
  // Layers, parameters and compiled data of the old controller are in use until Evaluate returns,
  // so the swap waits. A second swap in the same pass replaces the first.
  if (evaluating_) {
    swapping_ = std::move(controller);
    swapPending_ = true;
    return;
  }
  _controller = std::move(controller);
}

// ---- runtime

bool Animator::PrepareMachine() {
  // Callbacks run inside an evaluation; the runtime must not move under it.
  if (evaluating_) return compiled_ != nullptr;
  // The runtime is rebuilt lazily, on the first evaluation or query after a change. Both the
  // controller's handle and its state machine are compared, because either one changing makes the
  // cached pointers and indices stale.
  AnimatorController* machine = _controller ? _controller->StateMachine() : nullptr;
  const Handle handle = _controller ? _controller->GetHandle() : Handle{};
  if (handle != built_ || machine != machine_) Build();
  return compiled_ != nullptr;
}

// Starts over from the controller: the pose goes back to rest, then parameters, layers and
// behaviours are created anew. Play positions, parameter values and attached behaviours from
// before are lost. The handle and machine are recorded even when there is nothing to run, so an
// animator without a machine does not rebuild on each call.
void Animator::Build() {
  pose_.Reset();
  layers_.clear();
  parameters_.clear();
  events_.clear();
  bound_ = false;
  built_ = _controller ? _controller->GetHandle() : Handle{};
  machine_ = _controller ? _controller->StateMachine() : nullptr;
  compiled_ = machine_ ? &machine_->Compiled() : nullptr;
  if (!compiled_) return;

  for (const AnimatorParameter& p : machine_->parameters) {
    ParameterValue value;
    value.f = std::isfinite(p.defaultFloat) ? p.defaultFloat : 0.0f;
    value.i = p.defaultInt;
    // Triggers start unset, whatever default the parameter carries.
    value.b = p.type == AnimatorParameterType::Bool && p.defaultBool;
    parameters_.push_back(value);
  }
  FieldCopier copier;
  for (size_t l = 0; l < compiled_->layers.size(); ++l) {
    const CompiledLayer& compiled = compiled_->layers[l];
    const AnimatorLayer& layer = machine_->layers[l];
    LayerRuntime& runtime = layers_.emplace_back();
    // The base layer has full weight and no mask, since nothing lies below it. Other weights are
    // clamped, so 1.5 becomes 1; a non-finite one becomes 1 as well.
    runtime.weight = l == 0 || !std::isfinite(layer.weight) ? 1.0f : std::clamp(layer.weight, 0.0f, 1.0f);
    runtime.masked = l > 0 && !layer.mask.empty();
    // The default state is only chosen here. It is entered on the first step, which lets an
    // earlier Play replace it without an enter and exit.
    runtime.current.state = compiled.defaultState;
    runtime.states.resize(compiled.states.size());
    for (size_t s = 0; s < compiled.states.size(); ++s) {
      for (StateMachineBehaviour* prototype : compiled.states[s].behaviours) {
        // Each animator gets its own instances, made from the type name and filled field by field,
        // so that data kept by a behaviour is not shared with other animators on the same
        // controller. A type that cannot be created is skipped.
        std::unique_ptr<Reflected> made = TypeRegistry::Get().Create(prototype->Type().name);
        if (!made) continue;
        std::unique_ptr<StateMachineBehaviour> copy(static_cast<StateMachineBehaviour*>(made.release()));
        copier.Copy(*prototype, *copy);
        runtime.states[s].behaviours.push_back(std::move(copy));
      }
    }
  }
  // Needs the state lists sized above, and fills in the lengths that normalized time is divided
  // by.
  ResolveClips();
}

void Animator::ResolveClips() {
  for (size_t l = 0; l < layers_.size(); ++l) {
    for (size_t s = 0; s < layers_[l].states.size(); ++s) {
      StateRuntime& state = layers_[l].states[s];
      state.clip = _controller->ClipFor(machine_->layers[l].states[s]);
      state.clipLength = state.clip ? state.clip->Length() : 0.0f;
      // An empty or single-pose state still takes time, so exit times work on it.
      state.length = state.clipLength > 0.0f ? state.clipLength : 1.0f;
    }
  }
  clipsVersion_ = _controller->ClipsVersion();
}

// Only the clip list is dropped. Targets survive with their rest values, so a clip change in
// mid-play does not take the animated pose for the rest pose. States that share a clip get the
// same index.
void Animator::BindClips() {
  if (clipsVersion_ != _controller->ClipsVersion()) ResolveClips();
  pose_.ForgetClips();
  for (LayerRuntime& layer : layers_) {
    for (StateRuntime& state : layer.states) state.boundClip = pose_.BindClip(state.clip, GetTransform());
  }
  // A mask has one entry per target, so it can be made only after all layers have bound their
  // clips.
  for (size_t l = 0; l < layers_.size(); ++l) {
    if (layers_[l].masked) layers_[l].mask = pose_.MaskOf(machine_->layers[l].mask);
  }
  bound_ = true;
}

// Only sets flags; the next Evaluate writes the rest values back and binds again, reading fresh
// ones. States and parameters keep running where they were.
void Animator::Rebind() {
  resetPose_ = true;
  bound_ = false;
}

bool Animator::ValidLayer(int layer, const char* call) {
  if (layer >= 0 && layer < static_cast<int>(layers_.size())) return true;
  LogWarning(Describe() + ": " + call + ": no layer " + std::to_string(layer) + "; ignored");
  return false;
}

// ---- parameters

void Animator::WarnOnce(int id, const std::string& message) {
  // A script usually sets a parameter every frame, so each id is reported once. A missing
  // parameter and one of the wrong type share that single report.
  if (std::find(warned_.begin(), warned_.end(), id) != warned_.end()) return;
  warned_.push_back(id);
  LogWarning(message);
}

// The common gate of all getters and setters: it prepares the runtime, looks the id up and checks
// the declared type. On null, setters do nothing and getters return 0 or false. The pointer goes
// into parameters_, so it must not be kept past a rebuild.
Animator::ParameterValue* Animator::Parameter(int id, AnimatorParameterType type, std::string_view name) {
  if (!PrepareMachine()) return nullptr;
  auto it = compiled_->parameterByHash.find(id);
  if (it == compiled_->parameterByHash.end()) {
    WarnOnce(id, Describe() + ": no parameter " + Named(id, name) + "; ignored");
    return nullptr;
  }
  const AnimatorParameter& declared = machine_->parameters[it->second];
  if (declared.type != type) {
    WarnOnce(id, Describe() + ": parameter \"" + declared.name + "\" is a " + TypeName(declared.type) + ", not a " +
                     TypeName(type) + "; ignored");
    return nullptr;
  }
  return &parameters_[it->second];
}

void Animator::SetFloat(int id, float value, std::string_view name) {
  ParameterValue* p = Parameter(id, AnimatorParameterType::Float, name);
  if (!p) return;
  if (!std::isfinite(value)) {
    // Only the first of a run of bad values is logged. A finite value ends the run, so a later bad
    // one is reported again.
    if (!p->refusedLast) {
      LogWarning(Describe() + ": parameter " + Named(id, name) + " refused a non-finite value; it keeps " +
                 std::to_string(p->f));
    }
    p->refusedLast = true;
    return;
  }
  p->f = value;
  p->refusedLast = false;
}

void Animator::SetInteger(int id, int value, std::string_view name) {
  if (ParameterValue* p = Parameter(id, AnimatorParameterType::Int, name)) p->i = value;
}

void Animator::SetBool(int id, bool value, std::string_view name) {
  if (ParameterValue* p = Parameter(id, AnimatorParameterType::Bool, name)) p->b = value;
}

void Animator::SetTrigger(int id, bool value, std::string_view name) {
  // Sets the same flag a bool uses; Step clears it when a transition that tests the trigger is
  // taken.
  if (ParameterValue* p = Parameter(id, AnimatorParameterType::Trigger, name)) p->b = value;
}

float Animator::GetFloat(int id, std::string_view name) {
  const ParameterValue* p = Parameter(id, AnimatorParameterType::Float, name);
  return p ? p->f : 0.0f;
}

int Animator::GetInteger(int id, std::string_view name) {
  const ParameterValue* p = Parameter(id, AnimatorParameterType::Int, name);
  return p ? p->i : 0;
}

bool Animator::GetBool(int id, std::string_view name) {
  const ParameterValue* p = Parameter(id, AnimatorParameterType::Bool, name);
  return p && p->b;
}

bool Animator::GetTrigger(int id, std::string_view name) {
  const ParameterValue* p = Parameter(id, AnimatorParameterType::Trigger, name);
  return p && p->b;
}

bool Animator::HasParameter(std::string_view name) {
  if (!PrepareMachine()) return false;
  auto it = compiled_->parameterByHash.find(StringToHash(name));
  // Lookup is by hash, so the name is compared too: a different name with the same hash must not
  // count as present.
  return it != compiled_->parameterByHash.end() && machine_->parameters[it->second].name == name;
}

// ---- states and layers

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
  if (!PrepareMachine() || !ValidLayer(layer, "Play")) return;
  if (!std::isfinite(normalizedTime)) {
    LogWarning(Describe() + ": Play(\"" + std::string(state) + "\"): normalized time is not finite; 0 is used");
    normalizedTime = 0.0f;
  }
  // Only queued: the next evaluation looks the state up and makes the cut. A later Play or
  // CrossFade on the layer before then replaces this request. Zero seconds means a cut, and a
  // negative start becomes 0.
  layers_[layer].request = Request{std::string(state), 0.0f, std::max(normalizedTime, 0.0f)};
}

void Animator::CrossFade(std::string_view state, float seconds, int layer, float normalizedTime) {
  if (!PrepareMachine() || !ValidLayer(layer, "CrossFade")) return;
  if (!std::isfinite(seconds) || seconds < 0.0f || !std::isfinite(normalizedTime)) {
    LogWarning(Describe() + ": CrossFade(\"" + std::string(state) +
               "\"): duration and normalized time must be finite and not negative; a cut from 0 is used");
    seconds = 0.0f;
    normalizedTime = 0.0f;
  }
  layers_[layer].request = Request{std::string(state), seconds, std::max(normalizedTime, 0.0f)};
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) {
  if (!PrepareMachine() || !ValidLayer(layer, "GetCurrentAnimatorStateInfo")) return {};
  return Info(layer, layers_[layer].current);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) {
  if (!PrepareMachine() || !ValidLayer(layer, "GetNextAnimatorStateInfo")) return {};
  // Outside a fade the next state is -1, so the result carries the layer number and otherwise
  // default values.
  return Info(layer, layers_[layer].next);
}

bool Animator::IsInTransition(int layer) {
  if (!PrepareMachine() || !ValidLayer(layer, "IsInTransition")) return false;
  return layers_[layer].next.state >= 0;
}

int Animator::LayerCount() { return PrepareMachine() ? static_cast<int>(layers_.size()) : 0; }

float Animator::GetLayerWeight(int layer) {
  if (!PrepareMachine() || !ValidLayer(layer, "GetLayerWeight")) return 0.0f;
  return layers_[layer].weight;
}

void Animator::SetLayerWeight(int layer, float weight) {
  // The base layer's weight is fixed, so setting it is ignored without a warning.
  if (!PrepareMachine() || !ValidLayer(layer, "SetLayerWeight") || layer == 0) return;
  if (!std::isfinite(weight)) {
    LogWarning(Describe() + ": layer " + std::to_string(layer) + " refused a non-finite weight; it keeps " +
               std::to_string(layers_[layer].weight));
    return;
  }
  layers_[layer].weight = std::clamp(weight, 0.0f, 1.0f);
}

void Animator::SetSpeed(float speed) {
  if (!std::isfinite(speed) || speed < 0.0f) {
    LogWarning(Describe() + ": speed must be finite and not negative; it keeps " + std::to_string(_speed));
    return;
  }
  _speed = speed;
}

// Takes ownership in any case, so a refused behaviour is destroyed. An accepted one belongs to the
// current runtime and goes away at the next rebuild. If the state is already playing, it gets no
// enter call for this visit.
bool Animator::AttachBehaviour(std::unique_ptr<StateMachineBehaviour> behaviour, std::string_view state, int layer) {
  if (!PrepareMachine()) {
    LogError(Describe() + ": a behaviour for state \"" + std::string(state) + "\" needs a controller; dropped");
    return false;
  }
  if (!ValidLayer(layer, "AddBehaviour")) return false;
  const int index = machine_->FindState(layer, state);
  if (index < 0) {
    LogError(Describe() + ": no state \"" + std::string(state) + "\" in layer " + std::to_string(layer) +
             " for a behaviour; dropped");
    return false;
  }
  layers_[layer].states[index].behaviours.push_back(std::move(behaviour));
  return true;
}

float Animator::StateSpeed(int layer, int state) const {
  const CompiledState& compiled = compiled_->layers[layer].states[state];
  // The float parameter multiplies the state's own speed, and negatives count as 0 because time
  // never runs backwards here. Speed 1.5 with parameter 0.5 plays at 0.75; without a parameter the
  // factor is 1.
  const float multiplier = compiled.speedParameter >= 0 ? std::max(parameters_[compiled.speedParameter].f, 0.0f) : 1.0f;
  return compiled.speed * multiplier;
}

AnimatorStateInfo Animator::Info(int layer, const Playing& playing) const {
  AnimatorStateInfo info;
  info.layer = layer;
  if (playing.state < 0) return info;
  const AnimatorState& state = machine_->layers[layer].states[playing.state];
  info.name = state.name;
  info.nameHash = compiled_->layers[layer].states[playing.state].nameHash;
  // Whole passes stay in the number: 2.25 is a quarter into the third loop.
  info.normalizedTime = static_cast<float>(playing.time);
  info.length = layers_[layer].states[playing.state].length;
  info.speed = StateSpeed(layer, playing.state) * _speed;
  info.loop = state.loop;
  return info;
}

// Converts normalized time to seconds in the clip. On a 4 second clip, time 2.25 gives 0.25 * 4 =
// 1 second when looping; a one-shot state is capped at 1 and holds the clip's end.
float Animator::ClipTime(int layer, const Playing& playing) const {
  const StateRuntime& state = layers_[layer].states[playing.state];
  if (state.clipLength <= 0.0f) return 0.0f;
  if (machine_->layers[layer].states[playing.state].loop) {
    return static_cast<float>(playing.time - std::floor(playing.time)) * state.clipLength;
  }
  return static_cast<float>(std::min(playing.time, 1.0)) * state.clipLength;
}

// ---- evaluation

void Animator::Tick(float scaledSeconds, float realSeconds) {
  Evaluate(_updateMode == AnimatorUpdateMode::UnscaledTime ? realSeconds : scaledSeconds);
}

void Animator::Evaluate(float seconds) {
  if (evaluating_) return;  // from one of its own callbacks
  if (!std::isfinite(seconds) || seconds < 0.0f) seconds = 0.0f;
  // Comes before binding so that the rest values are back in the scene when BindClips reads them
  // again.
  if (resetPose_) {
    resetPose_ = false;
    pose_.Reset();
  }
  if (!PrepareMachine()) return;
  // A rebuild in PrepareMachine clears bound_, so this test has to follow it. A changed clip
  // version rebinds without restarting the machine.
  if (!bound_ || clipsVersion_ != _controller->ClipsVersion()) BindClips();

  evaluating_ = true;
  const float speed = std::isfinite(_speed) && _speed > 0.0f ? _speed : 0.0f;
  // Requests on all layers are applied before any layer moves, so states started together advance
  // by the same frame time.
  for (int l = 0; l < static_cast<int>(layers_.size()); ++l) ApplyRequest(l);
  for (int l = 0; l < static_cast<int>(layers_.size()); ++l) Step(l, seconds * speed);
  WritePose();
  DeliverEvents();
  evaluating_ = false;

  if (swapPending_) {
    // The new controller is only stored here. The next evaluation or query notices the difference
    // and rebuilds.
    swapPending_ = false;
    _controller = std::move(swapping_);
  }
}

void Animator::ApplyRequest(int l) {
  LayerRuntime& layer = layers_[l];
  if (!layer.request) return;
  const Request request = std::move(*layer.request);
  // Cleared before any callback runs, so a Play on this layer from an enter or exit callback stays
  // queued for the next evaluation instead of being wiped.
  layer.request.reset();
  const int state = machine_->FindState(l, request.state);
  if (state < 0) {
    LogWarning(Describe() + ": no state \"" + request.state + "\" in layer " + std::to_string(l) + "; ignored");
    return;
  }
  const Playing target{state, request.normalizedTime, request.normalizedTime, true};
  if (!layer.started) {
    // Never entered its default state: start straight in the requested one.
    layer.started = true;
    layer.current = target;
    Enter(l, layer.current);
    return;
  }
  if (request.seconds > 0.0f) {
    // A layer holds at most two states, so a running fade is completed at once and the new one
    // starts from the state that was fading in. The pose jumps to that state if the old fade was
    // not done.
    if (layer.next.state >= 0) FinishFade(l);
    Begin(l, state, request.seconds, request.normalizedTime);
    return;
  }
  // A cut in mid-fade leaves two states, the incoming one first, so each enter call gets its exit.
  if (layer.next.state >= 0) {
    Exit(l, layer.next);
    layer.next.state = -1;
  }
  Exit(l, layer.current);
  layer.current = target;
  Enter(l, layer.current);
}

// Moves one layer by one frame: enter the first state if needed, advance time, call the updates,
// complete a fade, then look for a transition. Since the search comes last, a newly begun state
// first advances on the next frame, and a layer takes at most one transition per step.
void Animator::Step(int l, float seconds) {
  LayerRuntime& layer = layers_[l];
  if (layer.current.state < 0) return;
  if (!layer.started) {
    layer.started = true;
    Enter(l, layer.current);
  }
  Advance(l, layer.current, seconds);
  if (layer.next.state >= 0) {
    Advance(l, layer.next, seconds);
    // Fade time is scaled by the animator's speed but not by state speeds, so an animator at speed
    // 0 also freezes its fades.
    layer.fadeElapsed += seconds;
  }
  for (const Playing* playing : {&layer.current, &layer.next}) {
    if (playing->state < 0) continue;
    const AnimatorStateInfo info = Info(l, *playing);
    auto& behaviours = layer.states[playing->state].behaviours;
    // Goes by index because a callback may attach a behaviour to this very state, which can
    // reallocate the vector. The newcomer is then called in the same loop.
    for (size_t i = 0; i < behaviours.size(); ++i) behaviours[i]->OnStateUpdate(*this, info, l);
  }
  if (layer.next.state >= 0 && layer.fadeElapsed >= layer.fadeDuration) FinishFade(l);
  // Transitions wait while a fade runs. A fade completed just above no longer blocks them, so the
  // next one can begin in the same step.
  if (layer.next.state >= 0) return;
  if (const CompiledTransition* transition = FindTransition(l)) {
    for (const CompiledCondition& c : transition->conditions) {
      // Only triggers tested by the transition taken are used up; the others stay set for a later
      // one.
      if (machine_->parameters[c.parameter].type == AnimatorParameterType::Trigger) parameters_[c.parameter].b = false;
    }
    Begin(l, transition->destination, transition->duration, transition->offset);
  }
}

// Moves the state's clock and queues the clip events it passed. Both states of a fade come through
// here, and delivery waits until the pose is written.
void Animator::Advance(int l, Playing& playing, float seconds) {
  const StateRuntime& state = layers_[l].states[playing.state];
  playing.previous = playing.time;
  // Time counts in passes of the state, not seconds: 0.5 seconds at speed 2 on a 4 second state
  // adds 0.25.
  playing.time += static_cast<double>(seconds) * StateSpeed(l, playing.state) / state.length;
  // Cleared before the early return, so the inclusive start applies to the first advance alone.
  const bool fresh = std::exchange(playing.fresh, false);
  if (!state.clip || state.clip->events.empty()) return;

  // An event fires at every instant pass + event time / length in (previous, time];
  // a state's first advance includes its start.
  const bool loop = machine_->layers[l].states[playing.state].loop;
  const double last = loop ? std::floor(playing.time) : 0.0;
  // Pass -1 never counts: an event at the very end would otherwise fire on entry.
  const double first = loop ? std::max({std::floor(playing.previous) - 1.0, last - kMaxEventPasses, 0.0}) : 0.0;
  firing_.clear();
  for (const AnimationEvent& event : state.clip->events) {
    if (!std::isfinite(event.time) || event.time < 0.0f || event.time > state.length) continue;
    const double at = event.time / state.length;
    for (double pass = first; pass <= last; pass += 1.0) {
      const double instant = pass + at;
      if ((instant > playing.previous || (fresh && instant == playing.previous)) && instant <= playing.time) {
        firing_.emplace_back(instant, &event);
      }
    }
  }
  // The loops run event by event, so passes are mixed until sorted. The stable sort keeps events
  // of the same instant in the clip's order.
  std::stable_sort(firing_.begin(), firing_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [instant, event] : firing_) events_.push_back(*event);
}

// Any-state transitions come before the state's own, and within each list the first that holds
// wins, so the order in the lists is the priority.
const CompiledTransition* Animator::FindTransition(int l) {
  const CompiledLayer& compiled = compiled_->layers[l];
  const int current = layers_[l].current.state;
  for (const CompiledTransition& t : compiled.anyState) {
    // Without this, an any-state condition that stays true would restart its own destination again
    // and again.
    if (!t.canTransitionToSelf && t.destination == current) continue;
    if ((!t.hasExitTime || ExitTimeReached(l, t)) && ConditionsHold(t)) return &t;
  }
  for (const CompiledTransition& t : compiled.states[current].transitions) {
    if ((!t.hasExitTime || ExitTimeReached(l, t)) && ConditionsHold(t)) return &t;
  }
  return nullptr;
}

bool Animator::ExitTimeReached(int l, const CompiledTransition& t) const {
  const Playing& playing = layers_[l].current;
  const double exit = t.exitTime;
  if (playing.time < exit) return false;
  // From 1 up the exit time counts total passes, so 2.5 means two and a half loops. On a one-shot
  // state, time keeps growing past the end and the plain comparison is enough.
  if (exit >= 1.0 || !machine_->layers[l].states[playing.state].loop) return true;
  // Below 1 on a looping state: the tail of every loop, or a frame that jumped over it.
  if (playing.time - std::floor(playing.time) >= exit) return true;
  // With exit 0.9, a frame from 0.85 to 1.05 ends at fraction 0.05 and misses the tail, but
  // floor(0.15) = 0 exceeds floor(-0.05) = -1, so the crossing is seen.
  return std::floor(playing.time - exit) > std::floor(playing.previous - exit);
}

// All conditions must hold, and an empty list holds at once, which is how a transition with only
// an exit time passes.
bool Animator::ConditionsHold(const CompiledTransition& t) const {
  for (const CompiledCondition& c : t.conditions) {
    const ParameterValue& value = parameters_[c.parameter];
    const bool isInt = machine_->parameters[c.parameter].type == AnimatorParameterType::Int;
    const double number = isInt ? static_cast<double>(value.i) : static_cast<double>(value.f);
    bool holds = false;
    switch (c.mode) {
      case AnimatorConditionMode::If: holds = value.b; break;
      case AnimatorConditionMode::IfNot: holds = !value.b; break;
      case AnimatorConditionMode::Greater: holds = number > c.threshold; break;
      case AnimatorConditionMode::Less: holds = number < c.threshold; break;
      // Equality works on the integer value, with the threshold rounded to the nearest whole
      // number: 2.6 matches 3.
      case AnimatorConditionMode::Equals: holds = value.i == static_cast<int>(std::lround(c.threshold)); break;
      case AnimatorConditionMode::NotEqual: holds = value.i != static_cast<int>(std::lround(c.threshold)); break;
    }
    if (!holds) return false;
  }
  return true;
}

// Starts a state either as a cut, which exits the old state at once, or as a fade, where the old
// one keeps playing and its exit waits for FinishFade.
void Animator::Begin(int l, int state, float seconds, float normalizedTime) {
  LayerRuntime& layer = layers_[l];
  const Playing target{state, normalizedTime, normalizedTime, true};
  if (seconds <= 0.0f) {
    Exit(l, layer.current);
    layer.current = target;
    Enter(l, layer.current);
    return;
  }
  // The fade is fully set up before Enter, so a behaviour that asks sees the layer in transition.
  layer.next = target;
  layer.fadeElapsed = 0.0f;
  layer.fadeDuration = seconds;
  Enter(l, layer.next);
}

void Animator::FinishFade(int l) {
  LayerRuntime& layer = layers_[l];
  // Copied because current is overwritten next. The incoming state is promoted before the exit
  // calls, so callbacks that query the layer already see it as current.
  const Playing leaving = layer.current;
  layer.current = layer.next;
  layer.next.state = -1;
  Exit(l, leaving);
}

void Animator::Enter(int l, const Playing& playing) {
  const AnimatorStateInfo info = Info(l, playing);
  auto& behaviours = layers_[l].states[playing.state].behaviours;
  for (size_t i = 0; i < behaviours.size(); ++i) behaviours[i]->OnStateEnter(*this, info, l);
}

void Animator::Exit(int l, const Playing& playing) {
  const AnimatorStateInfo info = Info(l, playing);
  auto& behaviours = layers_[l].states[playing.state].behaviours;
  for (size_t i = 0; i < behaviours.size(); ++i) behaviours[i]->OnStateExit(*this, info, l);
  // Listeners of the event hear of the exit after the state's own behaviours.
  OnStateExit.Invoke(info.name);
}

void Animator::WritePose() {
  // A callback may have called Rebind during this pass; then no pose is written until the next
  // evaluation has bound the clips again.
  if (!bound_) return;
  pose_.Begin();
  for (int l = 0; l < static_cast<int>(layers_.size()); ++l) {
    const LayerRuntime& layer = layers_[l];
    if (layer.current.state < 0) continue;
    const float weight = l == 0 ? 1.0f : layer.weight;
    // A layer without weight adds nothing to the pose, though Step has still run its states and
    // queued its events.
    if (weight <= 0.0f) continue;
    const bool fading = layer.next.state >= 0;
    const int a = layer.states[layer.current.state].boundClip;
    const int b = fading ? layer.states[layer.next.state].boundClip : -1;
    // The division needs a positive duration, which Begin ensures by treating zero or less as a
    // cut.
    const float fade = fading ? std::clamp(layer.fadeElapsed / layer.fadeDuration, 0.0f, 1.0f) : 0.0f;
    pose_.SampleLayer(a, ClipTime(l, layer.current), fading, b, fading ? ClipTime(l, layer.next) : 0.0f, fade);
    // Layers are laid down in index order, so each one covers those before it by its weight,
    // inside its mask if it has one.
    pose_.CommitLayer(weight, layer.masked ? &layer.mask : nullptr);
  }
  pose_.Apply();
}

void Animator::DeliverEvents() {
  if (events_.empty()) return;
  const std::vector<AnimationEvent> events = std::move(events_);
  events_.clear();
  const std::vector<IAnimationEventReceiver*> receivers = GetSceneObject().GetComponents<IAnimationEventReceiver>();
  for (const AnimationEvent& event : events) {
    bool handled = false;
    for (IAnimationEventReceiver* receiver : receivers) {
      const auto* component = dynamic_cast<const Component*>(receiver);
      // A disabled component neither receives the event nor counts as handling it. Receivers that
      // are not components have no such switch and are called.
      if (component && !component->Enabled()) continue;
      // The call stands left of the ||, so the remaining receivers still get an event that one has
      // already handled.
      handled = receiver->OnAnimationEvent(event) || handled;
    }
    // Remembering the name keeps an unhandled event in a looping clip from logging on every pass.
    if (!handled && std::find(unknownEvents_.begin(), unknownEvents_.end(), event.functionName) == unknownEvents_.end()) {
      unknownEvents_.push_back(event.functionName);
      LogWarning(Describe() + ": no component handles animation event \"" + event.functionName + "\"");
    }
  }
}

}  // namespace engine
