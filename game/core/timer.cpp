/*
 * Keeps a timer registered with the updater between Start and Stop.
 */
#include "core/timer.h"

#include "core/custom_updater.h"

void Timer::Start() {
  TimerBase::Start();
  CustomUpdater::Instance().Register(this);
}

// The base Tick also lands here on completion or a lost owner.
void Timer::Stop() {
  TimerBase::Stop();
  CustomUpdater::Instance().Unregister(this);
}
