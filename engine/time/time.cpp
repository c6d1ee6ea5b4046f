#include "engine/time/time.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Time::SetTimeScale(float scale) {
  if (!std::isfinite(scale) || scale < 0.0f) scale = 0.0f;
  timeScale_ = scale;
}

void Time::SetFixedDeltaTime(float step) {
  if (std::isfinite(step)) fixedDeltaTime_ = step;
}

void Time::SetMaximumDeltaTime(float seconds) {
  if (std::isfinite(seconds) && seconds > 0.0f) maximumDeltaTime_ = seconds;
}

void Time::BeginFrame(double realNow) {
  double real = started_ ? realNow - lastRealNow_ : 0.0;
  started_ = true;
  lastRealNow_ = realNow;
  realtime_ = realNow;
  real = std::clamp(real, 0.0, static_cast<double>(maximumDeltaTime_));
  unscaledDeltaTime_ = static_cast<float>(real);
  deltaTime_ = unscaledDeltaTime_ * timeScale_;
  time_ += deltaTime_;
  ++frameCount_;
  accumulator_ += deltaTime_;
  fixedStepsThisFrame_ = 0;
}

bool Time::TakeFixedStep() {
  inFixedStep_ = false;
  if (fixedDeltaTime_ <= 0.0f) {
    accumulator_ = 0.0;
    return false;
  }
  if (accumulator_ + 1e-9 < fixedDeltaTime_) return false;
  if (fixedStepsThisFrame_ >= kMaxFixedStepsPerFrame) {
    // The game slows down rather than locking up: drop the whole steps it could
    // not take, keep the part of a step that was already running.
    accumulator_ = std::fmod(accumulator_, static_cast<double>(fixedDeltaTime_));
    return false;
  }
  accumulator_ -= fixedDeltaTime_;
  ++fixedStepsThisFrame_;
  inFixedStep_ = true;
  return true;
}

}  // namespace engine
