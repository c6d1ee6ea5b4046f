/*
 * Applies time scale changes, at once or as a routine that steps on each frame. StopAll and the
 * routine's own end both go through FinishTweener, which applies the target and then runs the
 * callback. Set is where the engine's time values are written.
 */
#include "core/time_manager.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "core/delay_manager.h"
#include "engine/core/log.h"
#include "engine/scene/engine.h"

namespace {

engine::Time& EngineTime() { return engine::Engine::Current().GetTime(); }

}  // namespace

// Captured once, so repeated changes scale from the same reference and never compound.
TimeManager::TimeManager()
    : _fixedDeltaTime(EngineTime().FixedDeltaTime()), _maximumDeltaTime(EngineTime().MaximumDeltaTime()) {}

float TimeManager::CurrentValue() const { return EngineTime().TimeScale(); }

void TimeManager::SetTimeScale(float newValue) {
  StopAll();
  Set(newValue);
}

void TimeManager::SetTimeScaleImmediate(float timeScale) { Set(timeScale); }

void TimeManager::SetDefaultImmediate() {
  StopAll();
  Set(DefaultTimeScale);
}

void TimeManager::SetTimeScale(TimeChangeInfo changeInfo, Callback callback) {
  StopAll();
  // Written negated so that a NaN duration counts as immediate too, as do 0 and negative ones;
  // Tween can then divide by it.
  if (!(changeInfo.SwitchDuration > 0.0f)) {
    Set(changeInfo.TimeScale);
    if (callback) callback();
    return;
  }
  // Stored before the routine starts, so FinishTweener has its target and callback however soon
  // the routine ends.
  _currentTweener = Tweener{changeInfo.TimeScale, std::move(callback), {}};
  const engine::RoutineHandle routine =
      DelayManager::Instance().StartRoutine(Tween(CurrentValue(), changeInfo.TimeScale, changeInfo.SwitchDuration));
  if (_currentTweener) _currentTweener->routine = routine;
}

void TimeManager::SetDefault(float switchDuration, Callback callback) {
  SetTimeScale(TimeChangeInfo{DefaultTimeScale, switchDuration}, std::move(callback));
}

void TimeManager::Set(float scale) {
  // A refused scale changes nothing, but a callback waiting on the change still runs.
  if (!std::isfinite(scale) || scale < 0.0f) {
    engine::LogError("Time scale " + std::to_string(scale) + " is not a finite value of 0 or more; kept " +
                     std::to_string(CurrentValue()));
    return;
  }
  engine::Time& time = EngineTime();
  time.SetTimeScale(scale);
  time.SetFixedDeltaTime(_fixedDeltaTime * scale);
  // With a reference maximum of 0.1 s, a scale of 0.05 gives 0.005 s; a scale of 0.001 would give
  // 0.0001 s and is raised to 0.001 s.
  const float maximum =
      scale > 0.0f ? std::max(_maximumDeltaTime * scale, kMinimumMaximumDeltaTime) : _maximumDeltaTime;
  time.SetMaximumDeltaTime(maximum);
}

void TimeManager::StopAll() {
  if (!_currentTweener) return;
  // Uses ExistingInstance so that stopping a change never creates a DelayManager.
  if (DelayManager* delays = DelayManager::ExistingInstance()) delays->StopExecuter(_currentTweener->routine);
  FinishTweener();
}

void TimeManager::FinishTweener() {
  if (!_currentTweener) return;
  // Cleared before the callback, which may well start the next change.
  Tweener finished = std::move(*_currentTweener);
  _currentTweener.reset();
  Set(finished.target);
  if (finished.onComplete) finished.onComplete();
}

engine::Routine TimeManager::Tween(float from, float to, float duration) {
  // Measured in real time, so a change starting from a scale of 0 still advances.
  const double start = EngineTime().RealtimeSinceStartup();
  for (;;) {
    co_await engine::NextFrame{};
    const double progress = (EngineTime().RealtimeSinceStartup() - start) / duration;
    // The last step is left to FinishTweener, which sets the exact target with no overshoot after
    // a long frame.
    if (progress >= 1.0) break;
    // From 1 to 0.05 over 0.5 s, 0.25 s in gives progress 0.5 and a scale of 0.525.
    Set(from + (to - from) * static_cast<float>(progress));
  }
  FinishTweener();
}
