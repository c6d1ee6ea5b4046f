#include "engine/time/time.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Time::SetTimeScale(float scale) {
  if (!std::isfinite(scale) || scale < 0.0f) scale = 0.0f;
  timeScale_ = scale;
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
  // The game slows down rather than locking up when steps cannot keep up.
  if (fixedDeltaTime_ <= 0.0f || fixedStepsThisFrame_ >= kMaxFixedStepsPerFrame) {
    if (fixedStepsThisFrame_ >= kMaxFixedStepsPerFrame) accumulator_ = 0.0;
    inFixedStep_ = false;
    return false;
  }
  if (accumulator_ + 1e-9 < fixedDeltaTime_) {
    inFixedStep_ = false;
    return false;
  }
  accumulator_ -= fixedDeltaTime_;
  ++fixedStepsThisFrame_;
  inFixedStep_ = true;
  return true;
}

}  // namespace engine
