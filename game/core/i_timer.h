#pragma once
#include "engine/core/event.h"

class ITimer {
 public:
  virtual ~ITimer() = default;
  // One-shot: its subscribers are cleared each time the timer completes.
  virtual engine::Event<>& OnComplete() = 0;
  // Carries the seconds added by the tick.
  virtual engine::Event<float>& OnTick() = 0;
  virtual void Start() = 0;
  virtual void Pause() = 0;
  virtual void Resume() = 0;
  virtual void Stop() = 0;
};
