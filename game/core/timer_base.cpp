#include "core/timer_base.h"

#include "core/custom_updater.h"

TimerBase::TimerBase(float duration, const engine::Object* owner)
    : endValue(duration), _owner(owner ? owner->GetHandle() : engine::Handle{}) {}

TimerBase::~TimerBase() {
  // Only an updater that still exists can hold us; never make one while dying.
  if (CustomUpdater* updater = CustomUpdater::ExistingInstance()) updater->Forget(this);
}

void TimerBase::Start() {
  currentValue = 0;
  isRunning = true;
}

void TimerBase::Stop() {
  currentValue = 0;
  isRunning = false;
}

void TimerBase::CustomUpdate(float deltaTime) {
  if (isRunning) Tick(deltaTime);
}

void TimerBase::Tick(float delta) {
  if (OwnerGone()) {
    Stop();
    return;
  }
  currentValue += delta;
  _onTick.Invoke(delta);
  if (currentValue >= endValue) {
    Stop();
    // One-shot: the list is cleared after the calls, so a subscription added
    // from inside a completion callback is dropped as well.
    _onComplete.Invoke();
  }
}
