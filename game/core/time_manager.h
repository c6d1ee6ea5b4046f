#pragma once
// The one owner of the game's time scale. Every change goes through Set, which
// also scales the fixed physics step and the maximum frame delta from the
// values the engine had when the manager was made:
//   fixed step        = reference step × scale (0 at a scale of 0: no physics steps)
//   maximum delta     = reference maximum × scale, at least kMinimumMaximumDeltaTime;
//                       at a scale of 0 the reference maximum itself, so real-time
//                       deltas keep flowing during a freeze and 0 -> 1 restores it.
// Nothing divides by the time scale. A smooth change is a routine on the
// DelayManager that moves the scale linearly over real time; only one runs, and
// any new change completes it first (final scale applied, its callback run).
#include <functional>
#include <optional>

#include "core/singleton.h"
#include "core/time_change_info.h"
#include "engine/time/routine.h"

class TimeManager : public Singleton<TimeManager> {
 public:
  using Callback = std::function<void()>;

  static constexpr float DefaultTimeScale = 1.0f;
  static constexpr float kMinimumMaximumDeltaTime = 0.001f;  // seconds

  TimeManager();

  float CurrentValue() const;
  void SetTimeScale(float newValue);
  // Leaves a running change alone; its next step overrides this value.
  void SetTimeScaleImmediate(float timeScale);
  void SetDefaultImmediate();
  void SetTimeScale(TimeChangeInfo changeInfo, Callback callback = {});
  void SetDefault(float switchDuration, Callback callback = {});

  bool IsChanging() const { return _currentTweener.has_value(); }

 private:
  struct Tweener {
    float target;
    Callback onComplete;
    engine::RoutineHandle routine;
  };

  void Set(float scale);
  void StopAll();
  void FinishTweener();
  engine::Routine Tween(float from, float to, float duration);

  std::optional<Tweener> _currentTweener;
  float _fixedDeltaTime;    // seconds, at the scale the manager was made with
  float _maximumDeltaTime;  // seconds, likewise
};
