#pragma once
// Frame time as the game sees it. All values are seconds.
// deltaTime = real frame delta clamped to maximumDeltaTime, times timeScale.
// A time scale of 0 (the ad freeze) is valid: scaled time stands still and no
// fixed step runs; nothing here divides by the time scale.
#include <cstdint>

namespace engine {

class Time {
 public:
  float DeltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }  // scaled
  float UnscaledDeltaTime() const { return unscaledDeltaTime_; }  // real, clamped
  float FixedDeltaTime() const { return fixedDeltaTime_; }        // scaled step length
  float TimeScale() const { return timeScale_; }
  float MaximumDeltaTime() const { return maximumDeltaTime_; }
  double TimeSinceStart() const { return time_; }  // scaled game time
  double RealtimeSinceStartup() const { return realtime_; }
  int64_t FrameCount() const { return frameCount_; }
  // True while the fixed steps of a frame run: DeltaTime() then reads the step.
  bool InFixedStep() const { return inFixedStep_; }

  void SetTimeScale(float scale);
  // A step of 0 or less stops fixed updates until a positive one is set again
  // (time passed meanwhile is not caught up); NaN and infinity are ignored.
  void SetFixedDeltaTime(float step);
  // Only positive finite values are taken; the last good one is kept otherwise.
  void SetMaximumDeltaTime(float seconds);

  // Driven by the engine's frame loop.
  void BeginFrame(double realNow);
  bool TakeFixedStep();  // true while another fixed step is due this frame
  void EndFixedSteps() { inFixedStep_ = false; }

  static constexpr int kMaxFixedStepsPerFrame = 8;

 private:
  float deltaTime_ = 0.0f;
  float unscaledDeltaTime_ = 0.0f;
  float fixedDeltaTime_ = 0.02f;
  float timeScale_ = 1.0f;
  float maximumDeltaTime_ = 1.0f / 3.0f;
  double time_ = 0.0;
  double realtime_ = 0.0;
  double lastRealNow_ = 0.0;
  bool started_ = false;
  int64_t frameCount_ = 0;
  double accumulator_ = 0.0;
  int fixedStepsThisFrame_ = 0;
  bool inFixedStep_ = false;
};

}  // namespace engine
