/*
 * Runs all tweens from a pool of slots. Start fills a slot and hands out its index and generation;
 * each update walks the running list, and Advance spends the time on delay and cycles, then leaves
 * through Write or, at the end, Finish. Retire only marks a slot as ended and makes its handles
 * stale, since the slot's own callback may be executing; Flush recycles such slots once no walk or
 * callback is active. Calls to Begin, Apply and OnUpdate are followed by a comparison of
 * generations, which tells whether the tween was ended meanwhile.
 */
#include "engine/tween/tween_system.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/time/time.h"

namespace engine {
namespace {

// Restores the walk flags even if a callback throws.
struct BusyScope {
  // A count, not a flag: completing a tween inside a walk raises it to 2, and dropping back to 1
  // still blocks Flush.
  int& busy;
  explicit BusyScope(int& b) : busy(b) { ++busy; }
  ~BusyScope() { --busy; }
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;
};

float SafeDelta(float seconds) { return std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f; }

}  // namespace

uint32_t TweenSystem::nextSerial_ = 1;

TweenSystem::TweenSystem(const Time& time) : time_(time), serial_(nextSerial_++) {
  slots_.emplace_back();  // index 0 stays empty so a default handle never resolves
}

TweenSystem::~TweenSystem() {
  // Handles then read as finished and the frame no longer calls a dead system.
  if (Engine* engine = Engine::TryCurrent()) {
    // Another system may have been registered since; it must stay.
    if (engine->GetService<TweenSystem>() == this) engine->SetService<TweenSystem>(nullptr);
    engine->RemoveSystem(*this);
  }
}

TweenSystem* TweenSystem::TryCurrent() {
  Engine* engine = Engine::TryCurrent();
  return engine ? engine->GetService<TweenSystem>() : nullptr;
}

TweenHandle TweenSystem::Start(std::unique_ptr<TweenTrack> track, float duration) {
  if (!track) {
    LogError("A tween was started with nothing to move; ignored");
    return {};
  }
  if (!std::isfinite(duration) || duration < 0.0f) {
    LogError("Tween duration " + std::to_string(duration) + " is not a finite, non-negative number of seconds; using 0");
    duration = 0.0f;
  }
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  TweenSlot& slot = slots_[index];
  slot.track = std::move(track);
  slot.duration = duration;
  slot.active = true;
  ++activeCount_;
  (walking_ ? added_ : running_).push_back(index);
  return TweenHandle(serial_, index, slot.generation);
}

void TweenSystem::UpdateTweens() {
  // Measured from the clock rather than UnscaledDeltaTime: slow motion also
  // shrinks the maximum frame delta, which would hold real-time tweens back.
  const double now = time_.RealtimeSinceStartup();
  // The first update has no earlier reading, marked by -1, and falls back to the frame delta.
  const float real = lastRealtime_ < 0.0 ? time_.UnscaledDeltaTime() : static_cast<float>(now - lastRealtime_);
  lastRealtime_ = now;
  Update(time_.DeltaTime(), real);
}

void TweenSystem::Update(float scaledSeconds, float realSeconds) {
  if (busy_ > 0) {
    LogError("Tweens were updated from inside a tween callback; ignored");
    return;
  }
  const float scaled = SafeDelta(scaledSeconds);
  const float real = SafeDelta(realSeconds);
  Flush();
  {
    BusyScope busy(busy_);
    walking_ = true;
    struct WalkEnd {
      bool& walking;
      ~WalkEnd() { walking = false; }
    } walkEnd{walking_};
    // Start fills added_ during the walk and Flush refuses to run, so running_ keeps its length
    // and order here.
    for (size_t k = 0; k < running_.size(); ++k) {
      const uint32_t index = running_[k];
      Advance(index, slots_[index].realTime ? real : scaled);
    }
  }
  // Both scopes have closed, so this pass is not refused and merges the tweens added during the
  // walk.
  Flush();
}

TweenSlot* TweenSystem::Live(const TweenHandle& handle) {
  if (handle.index_ == 0 || handle.index_ >= slots_.size()) return nullptr;
  TweenSlot& slot = slots_[handle.index_];
  if (!slot.active || slot.generation != handle.generation_) return nullptr;
  if (slot.target && !Object::IsAlive(slot.target)) {
    Retire(slot);
    return nullptr;
  }
  return &slot;
}

void TweenSystem::Advance(uint32_t index, float seconds) {
  TweenSlot& s = slots_[index];
  if (!s.active) return;
  if (s.target && !Object::IsAlive(s.target)) {
    Retire(s);
    return;
  }
  if (s.paused) return;
  double step = seconds;
  if (s.delayLeft > 0.0) {
    if (step < s.delayLeft) {
      s.delayLeft -= step;
      return;
    }
    // The rest of the step counts as motion: a delay of 0.3 and a step of 0.5 leave 0.2 for the
    // first cycle.
    step -= s.delayLeft;
    s.delayLeft = 0.0;
  }
  const uint32_t generation = s.generation;
  if (!s.begun) {
    s.begun = true;
    s.track->Begin();
    if (s.generation != generation) return;
  }
  if (s.duration <= 0.0f) {
    // An empty cycle takes one update, so endless empty loops cannot spin.
    ++s.cycle;
    if (s.loops > 0 && s.cycle >= s.loops) {
      Finish(index);
    } else {
      // cycle was already raised, so the one just played is cycle - 1.
      Write(index, s.cycle - 1, 1.0f);
    }
    return;
  }
  s.elapsed += step;
  if (s.elapsed >= s.duration) {
    // With a duration of 0.5 and 1.2 elapsed, 2 cycles are counted and 0.2 remains, written as 0.4
    // of the next. The cap keeps the cast within int64_t.
    const double cycles = std::min(std::floor(s.elapsed / s.duration), 1e12);
    s.cycle += static_cast<int64_t>(cycles);
    s.elapsed -= cycles * s.duration;
    // Rounding or the cap can leave a remainder outside the cycle.
    if (s.elapsed < 0.0 || s.elapsed >= s.duration) s.elapsed = 0.0;
    if (s.loops > 0 && s.cycle >= s.loops) {
      Finish(index);
      return;
    }
  }
  Write(index, s.cycle, static_cast<float>(s.elapsed / s.duration));
}

bool TweenSystem::Write(uint32_t index, int64_t cycle, float time) {
  TweenSlot& s = slots_[index];
  const uint32_t generation = s.generation;
  const bool forward = s.loopType == LoopType::Restart || cycle % 2 == 0;
  // A Yoyo cycle running back mirrors time before easing, so at 0.25 it shows what the way out
  // showed at 0.75.
  const float t = forward ? time : 1.0f - time;
  float progress = s.curve ? s.curve(t) : EaseProgress(s.ease, t);
  if (!std::isfinite(progress)) progress = t;
  s.track->Apply(progress);
  if (s.generation != generation) return false;
  if (s.onUpdate) s.onUpdate();
  return s.generation == generation;
}

void TweenSystem::Finish(uint32_t index) {
  TweenSlot& s = slots_[index];
  s.finishing = true;
  // Four Yoyo loops end on cycle 3, which runs back, so the final write is at time 0.
  const int64_t last = s.loops > 0 ? s.loops - 1 : s.cycle;
  if (!Write(index, last, 1.0f)) return;
  // Moved out first: the callback may start a tween, and this one must read as ended.
  std::function<void()> done = std::move(s.onComplete);
  Retire(s);
  if (done) done();
}

void TweenSystem::Complete(uint32_t index) {
  BusyScope busy(busy_);
  TweenSlot& s = slots_[index];
  // Completing from the OnUpdate of the final write would otherwise recurse.
  if (s.finishing) return;
  const uint32_t generation = s.generation;
  if (!s.begun) {
    s.begun = true;
    s.track->Begin();
    if (s.generation != generation) return;
  }
  Finish(index);
}

void TweenSystem::Retire(TweenSlot& slot) {
  // Expects an active slot; a second call would lower activeCount_ twice.
  slot.active = false;
  ++slot.generation;
  --activeCount_;
}

void TweenSystem::Flush() {
  if (busy_ > 0) return;
  std::vector<uint32_t> ended;
  std::erase_if(running_, [&](uint32_t index) {
    if (slots_[index].active) return false;
    ended.push_back(index);
    return true;
  });
  for (uint32_t index : added_) (slots_[index].active ? running_ : ended).push_back(index);
  added_.clear();
  for (uint32_t index : ended) {
    TweenSlot& slot = slots_[index];
    // The old closures die after the slot is clean: their destructors may start tweens.
    TweenSlot old = std::exchange(slot, TweenSlot{});
    // A fresh slot starts at generation 1, which could match an old handle.
    slot.generation = old.generation;
    free_.push_back(index);
  }
}

TweenHandle StartTween(std::unique_ptr<TweenTrack> track, float duration) {
  TweenSystem* system = TweenSystem::TryCurrent();
  if (!system) {
    LogError("No tween system is registered with the engine; the tween was not started");
    return {};
  }
  return system->Start(std::move(track), duration);
}

}  // namespace engine
