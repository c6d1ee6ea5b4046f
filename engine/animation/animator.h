#pragma once
// Animator: runs a controller's state machine on its object and writes the
// clips' pose into the bones and fields below it, once a frame in the
// animation phase (after routines, before LateUpdate) through AnimationSystem.
//
//   {"type": "Animator", "fields": {"_controller": {"asset": "Animation/Player"},
//                                   "_updateMode": "UnscaledTime", "_speed": 1}}
//
// Decisions:
//  - Parameters are set by name or by id (StringToHash, once per name).
//    An unknown name or a call of the wrong kind is logged once per parameter;
//    a non-finite float is refused with a warning and the last value kept, so
//    nothing non-finite reaches a pose. Without a controller every call is a
//    quiet no-op (whoever failed to load it has said so).
//  - Normal mode plays in scaled time; UnscaledTime keeps interface animations
//    running at time scale 0.
//  - Play and CrossFade take effect at the next evaluation; the last request
//    per layer wins. CrossFade durations are seconds. Before a layer's first
//    evaluation there is nothing to fade from, so either starts it in that state.
//  - Disabling the component freezes the pose and the state; enabling resumes.
//  - Bones and fields are bound on the first evaluation, and again when an
//    override swaps clips; call Rebind after changing the hierarchy.
//  - OnStateExit is raised with the state's name whenever a state is left.
#include <array>
#include <memory>
#include <span>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/animation/animation_pose.h"
#include "engine/animation/animator_controller.h"
#include "engine/animation/animator_state_info.h"
#include "engine/animation/runtime_animator_controller.h"
#include "engine/animation/state_machine_behaviour.h"
#include "engine/core/event.h"
#include "engine/scene/component.h"

namespace engine {

enum class AnimatorUpdateMode : int32_t { Normal = 0, UnscaledTime = 1 };
inline constexpr std::array<EnumName, 2> AnimatorUpdateModeNames{{{"Normal", 0}, {"UnscaledTime", 1}}};
constexpr std::span<const EnumName> EnumNames(AnimatorUpdateMode) { return AnimatorUpdateModeNames; }

class Animator : public Component {
  ENGINE_TYPE(Animator)

 public:
  static constexpr int StringToHash(std::string_view name) { return AnimatorStringToHash(name); }

  // The controller (or override) played; setting one starts its default states
  // with default parameters at the next evaluation.
  const std::shared_ptr<RuntimeAnimatorController>& GetRuntimeAnimatorController() const { return _controller; }
  void SetRuntimeAnimatorController(std::shared_ptr<RuntimeAnimatorController> controller);

  // ---- parameters
  void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value, name); }
  void SetFloat(int id, float value) { SetFloat(id, value, {}); }
  void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value, name); }
  void SetInteger(int id, int value) { SetInteger(id, value, {}); }
  void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value, name); }
  void SetBool(int id, bool value) { SetBool(id, value, {}); }
  void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name), true, name); }
  void SetTrigger(int id) { SetTrigger(id, true, {}); }
  void ResetTrigger(std::string_view name) { SetTrigger(StringToHash(name), false, name); }
  void ResetTrigger(int id) { SetTrigger(id, false, {}); }
  float GetFloat(std::string_view name) { return GetFloat(StringToHash(name), name); }
  float GetFloat(int id) { return GetFloat(id, {}); }
  int GetInteger(std::string_view name) { return GetInteger(StringToHash(name), name); }
  int GetInteger(int id) { return GetInteger(id, {}); }
  bool GetBool(std::string_view name) { return GetBool(StringToHash(name), name); }
  bool GetBool(int id) { return GetBool(id, {}); }
  // A trigger still waiting for a transition to use it.
  bool IsTriggerSet(std::string_view name) { return GetTrigger(StringToHash(name), name); }
  bool HasParameter(std::string_view name);

  // ---- states
  void Play(std::string_view state, int layer = 0, float normalizedTime = 0.0f);
  void CrossFade(std::string_view state, float seconds, int layer = 0, float normalizedTime = 0.0f);
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0);
  // The cross-fade's destination; an empty info when not in a transition.
  AnimatorStateInfo GetNextAnimatorStateInfo(int layer = 0);
  bool IsInTransition(int layer = 0);
  int LayerCount();
  float GetLayerWeight(int layer);
  void SetLayerWeight(int layer, float weight);  // 0..1; the base layer stays at 1

  float Speed() const { return _speed; }
  void SetSpeed(float speed);  // >= 0, finite
  AnimatorUpdateMode UpdateMode() const { return _updateMode; }
  void SetUpdateMode(AnimatorUpdateMode mode) { _updateMode = mode; }

  // Restores the rest pose and binds bones and fields again at the next evaluation.
  void Rebind();

  // Advances by `seconds` (already in this animator's time) and writes the pose.
  // AnimationSystem calls it each frame; tests and tools may call it directly.
  void Evaluate(float seconds);

  // ---- behaviours
  // A new behaviour on `state` of `layer`, this animator only; null (logged)
  // when there is no such state.
  template <class T>
  T* AddBehaviour(std::string_view state, int layer = 0) {
    auto behaviour = std::make_unique<T>();
    T* raw = behaviour.get();
    return AttachBehaviour(std::move(behaviour), state, layer) ? raw : nullptr;
  }
  template <class T>
  std::vector<T*> GetBehaviours() {
    std::vector<T*> found;
    PrepareMachine();
    for (auto& layer : layers_) {
      for (auto& state : layer.states) {
        for (auto& b : state.behaviours) {
          if (T* typed = dynamic_cast<T*>(b.get())) found.push_back(typed);
        }
      }
    }
    return found;
  }

  Event<const std::string&> OnStateExit;

  void Reflect(FieldVisitor& v) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class AnimationSystem;

  struct ParameterValue {
    float f = 0.0f;
    int i = 0;
    bool b = false;
    bool refusedLast = false;  // the last SetFloat was non-finite (warned once per run of them)
  };
  struct StateRuntime {
    const AnimationClip* clip = nullptr;
    int boundClip = -1;
    float length = 1.0f;      // seconds of one pass, never 0
    float clipLength = 0.0f;  // seconds the clip's keys span
    std::vector<std::unique_ptr<StateMachineBehaviour>> behaviours;
  };
  struct Playing {
    int state = -1;
    double time = 0.0;      // normalized, loops in the integer part
    double previous = 0.0;  // before this frame's advance
    bool fresh = true;      // not yet advanced: events at its start time still fire
  };
  struct Request {
    std::string state;
    float seconds = 0.0f;  // 0: Play
    float normalizedTime = 0.0f;
  };
  struct LayerRuntime {
    std::vector<StateRuntime> states;
    Playing current, next;
    float fadeElapsed = 0.0f, fadeDuration = 0.0f;  // seconds
    float weight = 1.0f;
    bool started = false;
    bool masked = false;
    std::vector<uint8_t> mask;
    std::optional<Request> request;
  };
  void SetFloat(int id, float value, std::string_view name);
  void SetInteger(int id, int value, std::string_view name);
  void SetBool(int id, bool value, std::string_view name);
  void SetTrigger(int id, bool value, std::string_view name);
  float GetFloat(int id, std::string_view name);
  int GetInteger(int id, std::string_view name);
  bool GetBool(int id, std::string_view name);
  bool GetTrigger(int id, std::string_view name);
  ParameterValue* Parameter(int id, AnimatorParameterType type, std::string_view name);
  void WarnOnce(int id, const std::string& message);
  std::string Describe() const;

  // Builds the runtime from the controller when it changed; false when there is none.
  bool PrepareMachine();
  void Build();
  void ResolveClips();
  void BindClips();
  bool AttachBehaviour(std::unique_ptr<StateMachineBehaviour> behaviour, std::string_view state, int layer);
  bool ValidLayer(int layer, const char* call);
  void Tick(float scaledSeconds, float realSeconds);

  void ApplyRequest(int layer);
  void Step(int layer, float seconds);
  void Advance(int layer, Playing& playing, float seconds);
  const CompiledTransition* FindTransition(int layer);
  bool ConditionsHold(const CompiledTransition& transition) const;
  bool ExitTimeReached(int layer, const CompiledTransition& transition) const;
  void Begin(int layer, int state, float seconds, float normalizedTime);
  void FinishFade(int layer);
  void Enter(int layer, const Playing& playing);
  void Exit(int layer, const Playing& playing);
  float StateSpeed(int layer, int state) const;
  AnimatorStateInfo Info(int layer, const Playing& playing) const;
  float ClipTime(int layer, const Playing& playing) const;
  void WritePose();
  void DeliverEvents();

  std::shared_ptr<RuntimeAnimatorController> _controller;
  AnimatorUpdateMode _updateMode = AnimatorUpdateMode::Normal;
  float _speed = 1.0f;

  // Runtime, rebuilt from the controller.
  Handle built_;  // the controller the runtime was built from
  AnimatorController* machine_ = nullptr;
  const CompiledStateMachine* compiled_ = nullptr;
  uint64_t clipsVersion_ = 0;
  bool bound_ = false;
  std::vector<ParameterValue> parameters_;
  std::vector<LayerRuntime> layers_;
  AnimationPose pose_;
  std::vector<AnimationEvent> events_;  // collected while stepping, delivered after the pose
  std::vector<int> warned_;  // parameter ids already reported
  std::vector<std::string> unknownEvents_;  // function names reported as unhandled
  std::shared_ptr<RuntimeAnimatorController> swapping_;  // set during an evaluation, applied after it
  bool swapPending_ = false;
  bool evaluating_ = false;
  bool resetPose_ = false;
  bool warnedNoSystem_ = false;
  std::vector<std::pair<double, const AnimationEvent*>> firing_;  // one advance's events, by playback instant
};

}  // namespace engine
