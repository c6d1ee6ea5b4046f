#pragma once
// A countdown driven by the CustomUpdater. Stopped (count 0), running or paused;
// reaching the duration stops it and fires OnComplete once per subscription.
// With an owner, the timer goes quiet once that object is destroyed: it stops
// without ticking or completing. A timer destroyed while registered leaves the
// updater at once. Do not destroy a timer from inside its own events.
#include "core/i_custom_update.h"
#include "core/i_timer.h"
#include "engine/core/event.h"
#include "engine/core/object.h"

class TimerBase : public ITimer, public ICustomUpdate {
 public:
  ~TimerBase() override;
  TimerBase(const TimerBase&) = delete;
  TimerBase& operator=(const TimerBase&) = delete;

  engine::Event<>& OnComplete() override { return _onComplete; }
  engine::Event<float>& OnTick() override { return _onTick; }

  void Start() override;
  void Stop() override;
  void Pause() override { isRunning = false; }
  void Resume() override { isRunning = true; }
  // Ticks the whole duration, even when paused, which always ends the timer.
  void Complete() { Tick(endValue); }
  void CustomUpdate(float deltaTime) override;

  bool IsRunning() const { return isRunning; }
  float CurrentValue() const { return currentValue; }

 protected:
  explicit TimerBase(float duration, const engine::Object* owner = nullptr);

  bool isRunning = false;
  float endValue;           // seconds
  float currentValue = 0;   // seconds counted so far

 private:
  void Tick(float delta);
  bool OwnerGone() const { return _owner && !engine::Object::IsAlive(_owner); }

  engine::Event<> _onComplete{engine::EventMode::OneShot};
  engine::Event<float> _onTick;
  engine::Handle _owner;
};
