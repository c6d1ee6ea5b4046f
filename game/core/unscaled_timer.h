#pragma once
#include "core/timer_base.h"

// Counts real time, so it runs on while the game is slowed or frozen.
class UnscaledTimer : public TimerBase {
 public:
  explicit UnscaledTimer(float duration, const engine::Object* owner = nullptr) : TimerBase(duration, owner) {}
  void Start() override;
  void Stop() override;
};
