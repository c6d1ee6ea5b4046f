#pragma once
// TweenSystem: owns every tween and advances them once a frame, after LateUpdate
// (EngineSystem::UpdateTweens). The host or the test fixture makes one per Engine
// and registers it with AddSystem and SetService<TweenSystem>; when destroyed it
// takes itself off the current Engine.
// Starting, killing or completing tweens from inside a tween's callback is safe:
// tweens started during the update first move on the next one, and slots are
// only reused once the update is over.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "engine/scene/engine.h"
#include "engine/tween/tween_handle.h"
#include "engine/tween/tween_track.h"

namespace engine {

class Time;

// One tween's state, owned by the TweenSystem; game code goes through TweenHandle.
struct TweenSlot {
  std::unique_ptr<TweenTrack> track;
  std::function<float(float)> curve;  // replaces `ease` when set
  std::function<void()> onComplete;
  std::function<void()> onUpdate;
  Handle target;           // empty when the tween is bound to nothing
  float duration = 0.0f;   // seconds per cycle
  double delayLeft = 0.0;  // seconds
  double elapsed = 0.0;    // seconds into the current cycle
  int64_t cycle = 0;
  int loops = 1;
  uint32_t generation = 1;
  Ease ease = kDefaultEase;
  LoopType loopType = LoopType::Restart;
  bool active = false;
  bool begun = false;
  bool paused = false;
  bool realTime = false;
  bool finishing = false;  // its final value is being written
};

class TweenSystem final : public EngineSystem {
 public:
  explicit TweenSystem(const Time& time);
  ~TweenSystem() override;
  TweenSystem(const TweenSystem&) = delete;
  TweenSystem& operator=(const TweenSystem&) = delete;

  // The system registered with the current Engine, or null.
  static TweenSystem* TryCurrent();

  // duration: seconds; negative or non-finite is logged and taken as 0.
  TweenHandle Start(std::unique_ptr<TweenTrack> track, float duration);

  void UpdateTweens() override;
  // seconds of scaled and of real time since the last update.
  void Update(float scaledSeconds, float realSeconds);

  // Tweens not yet ended or killed.
  size_t ActiveCount() const { return activeCount_; }

 private:
  friend class TweenHandle;


  TweenSlot* Live(const TweenHandle& handle);
  void Advance(uint32_t index, float seconds);
  // Writes the value of `cycle` at `time` (0..1 into the cycle); false if a callback ended the tween.
  bool Write(uint32_t index, int64_t cycle, float time);
  void Finish(uint32_t index);
  void Complete(uint32_t index);
  void Retire(TweenSlot& slot);
  void Flush();

  static uint32_t nextSerial_;
  const Time& time_;
  uint32_t serial_;
  std::deque<TweenSlot> slots_;         // stable addresses: callbacks may start tweens mid-walk
  std::vector<uint32_t> running_;  // update order
  std::vector<uint32_t> added_;    // started during the walk, merged after it
  std::vector<uint32_t> free_;
  size_t activeCount_ = 0;
  double lastRealtime_ = -1.0;
  bool walking_ = false;
  int busy_ = 0;  // inside the walk or a callback: no flush, no nested update
};

// duration: seconds. Goes to TweenSystem::TryCurrent(); logs and returns a
// finished handle when there is none.
TweenHandle StartTween(std::unique_ptr<TweenTrack> track, float duration);

}  // namespace engine
