/*
 * Resolves a handle to its live tween slot on every call and then reads or changes that slot
 * directly. Owner matches the system, and the system's Live matches index, generation and target;
 * when either fails, setters return the handle unchanged and the rest do nothing. The lookup can
 * itself end a tween whose target has been destroyed.
 */
#include "engine/tween/tween_handle.h"

#include <cmath>
#include <string>
#include <utility>

#include "engine/animation/animation_curve.h"
#include "engine/core/log.h"
#include "engine/tween/tween_system.h"

namespace engine {

TweenSystem* TweenHandle::Owner() const {
  TweenSystem* system = TweenSystem::TryCurrent();
  // Serials differ between systems, so a handle from an earlier system cannot hit a slot with the
  // same index and generation in a later one.
  return system && system->serial_ == system_ ? system : nullptr;
}

TweenSlot* TweenHandle::Find() const {
  TweenSystem* system = Owner();
  return system ? system->Live(*this) : nullptr;
}

bool TweenHandle::IsRunning() const { return Find() != nullptr; }

bool TweenHandle::IsPaused() const {
  const TweenSlot* slot = Find();
  return slot && slot->paused;
}

void TweenHandle::Pause() const {
  if (TweenSlot* slot = Find()) slot->paused = true;
}

void TweenHandle::Resume() const {
  if (TweenSlot* slot = Find()) slot->paused = false;
}

void TweenHandle::Kill() const {
  TweenSystem* system = Owner();
  if (TweenSlot* slot = system ? system->Live(*this) : nullptr) system->Retire(*slot);
}

void TweenHandle::Complete() const {
  TweenSystem* system = Owner();
  // Neither a pause nor a remaining delay holds this back; the start is read first if the tween
  // has not begun.
  if (system && system->Live(*this)) system->Complete(index_);
}

TweenHandle TweenHandle::SetEase(Ease ease) const {
  if (TweenSlot* slot = Find()) {
    slot->ease = ease;
    // Write prefers the curve over the ease, so a leftover curve would hide the new choice.
    slot->curve = nullptr;
  }
  return *this;
}

TweenHandle TweenHandle::SetEase(const AnimationCurve& curve) const {
  TweenSlot* slot = Find();
  if (!slot) return *this;
  std::string fault = curve.keys.empty() ? "it has no keys" : curve.Check();
  if (!fault.empty()) {
    LogError("Tween easing curve is unusable (" + fault + "); keeping the current ease");
    return *this;
  }
  // The curve is captured by copy, so the caller's may go away while the tween runs.
  slot->curve = [curve](float t) { return curve.Evaluate(t); };
  return *this;
}

TweenHandle TweenHandle::SetEase(std::function<float(float)> ease) const {
  if (TweenSlot* slot = Find()) {
    // An empty function keeps the current ease.
    if (ease) slot->curve = std::move(ease);
  }
  return *this;
}

TweenHandle TweenHandle::SetDelay(float seconds) const {
  TweenSlot* slot = Find();
  if (!slot) return *this;
  if (!std::isfinite(seconds) || seconds < 0.0f) {
    LogError("Tween delay " + std::to_string(seconds) + " is not a finite, non-negative number of seconds; using 0");
    seconds = 0.0f;
  }
  slot->delayLeft = seconds;
  return *this;
}

TweenHandle TweenHandle::SetLoops(int loops, LoopType type) const {
  TweenSlot* slot = Find();
  if (!slot) return *this;
  // 0 and -2 both end up as 1 here, while -1 stays endless.
  if (loops < 1 && loops != -1) {
    LogError("Tween loop count " + std::to_string(loops) + " is neither positive nor -1; playing once");
    loops = 1;
  }
  slot->loops = loops;
  slot->loopType = type;
  return *this;
}

TweenHandle TweenHandle::SetRealTime(bool realTime) const {
  if (TweenSlot* slot = Find()) slot->realTime = realTime;
  return *this;
}

TweenHandle TweenHandle::SetTarget(const Object& target) const {
  if (TweenSlot* slot = Find()) slot->target = target.GetHandle();
  return *this;
}

TweenHandle TweenHandle::OnComplete(std::function<void()> callback) const {
  if (TweenSlot* slot = Find()) slot->onComplete = std::move(callback);
  return *this;
}

TweenHandle TweenHandle::OnUpdate(std::function<void()> callback) const {
  if (TweenSlot* slot = Find()) slot->onUpdate = std::move(callback);
  return *this;
}

}  // namespace engine
