#pragma once
// Where real time comes from. The real clock reads the OS; the stepped clock
// moves only when told, so headless runs and tests replay exactly.
#include <chrono>

namespace engine {

class Clock {
 public:
  virtual ~Clock() = default;
  virtual double Now() const = 0;  // seconds since the clock was made, real time
  // Called once at the start of each frame; a stepped clock advances here.
  virtual void BeginFrame() {}
};

class RealClock final : public Clock {
 public:
  RealClock() : start_(std::chrono::steady_clock::now()) {}
  double Now() const override {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
  }

 private:
  std::chrono::steady_clock::time_point start_;
};

class SteppedClock final : public Clock {
 public:
  explicit SteppedClock(double step = 1.0 / 60.0) : step_(step) {}
  double Now() const override { return now_; }
  void BeginFrame() override { now_ += step_; }
  void Advance(double seconds) { now_ += seconds; }
  void SetStep(double step) { step_ = step; }
  double Step() const { return step_; }

 private:
  double now_ = 0.0;
  double step_;
};

}  // namespace engine
