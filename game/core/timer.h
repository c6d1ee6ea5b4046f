/*
 * Declares the timer that the custom updater drives.
 */
#pragma once
#include "core/timer_base.h"

// Counts scaled game time.
class Timer : public TimerBase {
 public:
  // Once a given owner is gone, the next tick stops the timer without raising OnComplete.
  explicit Timer(float duration, const engine::Object* owner = nullptr) : TimerBase(duration, owner) {}
  void Start() override;
  void Stop() override;
};
