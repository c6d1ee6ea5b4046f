/*
 * Runs the base timer's start or stop first, then joins or leaves the updater's unscaled list.
 */
#include "core/unscaled_timer.h"

#include "core/custom_updater.h"

void UnscaledTimer::Start() {
  TimerBase::Start();
  CustomUpdater::Instance().RegisterUnscaled(this);
}

void UnscaledTimer::Stop() {
  TimerBase::Stop();
  CustomUpdater::Instance().UnregisterUnscaled(this);
}
