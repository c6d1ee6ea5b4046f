/*
 * Turns each request for a delayed call into a coroutine that waits for frames, scaled seconds or
 * real seconds and then calls back. The Execute methods that take a callback pack it with its
 * owner into a GuardedCallback, pass that to the matching routine and return the handle from
 * StartRoutine, which StopExecuter accepts. The owner is tested after the wait, not when the
 * request is made.
 */
#include "core/delay_manager.h"

#include <utility>

ENGINE_DEFINE_TYPE(DelayManager, engine::Component)

namespace {

struct GuardedCallback {
  DelayManager::Callback callback;
  engine::Handle owner;  // empty: no owner to outlive

  // Only the handle is kept, taken while the owner is still there; a raw pointer could dangle by
  // the end of the wait.
  GuardedCallback(DelayManager::Callback c, const engine::Object* o)
      : callback(std::move(c)), owner(o ? o->GetHandle() : engine::Handle{}) {}

  void operator()() const {
    if (owner && !engine::Object::IsAlive(owner)) return;
    if (callback) callback();
  }
};

// The guard comes by value so that the coroutine frame owns it; a reference would dangle once the
// Execute method returned.
engine::Routine AfterFrame(GuardedCallback call) {
  co_await engine::NextFrame{};
  call();
}

engine::Routine AtEndOfFrame(GuardedCallback call) {
  co_await engine::EndOfFrame{};
  call();
}

engine::Routine AfterSeconds(float seconds, GuardedCallback call) {
  co_await engine::Seconds{seconds};
  call();
}

engine::Routine AfterRealSeconds(float seconds, GuardedCallback call) {
  co_await engine::RealSeconds{seconds};
  call();
}

engine::Routine AfterFrames(int framesCount, GuardedCallback call) {
  // With framesCount 3 the routine suspends three times before the call; with 0 or -1 it never
  // suspends.
  for (int i = 0; i < framesCount; ++i) co_await engine::NextFrame{};
  call();
}

}  // namespace

engine::RoutineHandle DelayManager::ExecuteInOneFrame(Callback callback, const engine::Object* owner) {
  return StartRoutine(AfterFrame(GuardedCallback(std::move(callback), owner)));
}

engine::RoutineHandle DelayManager::ExecuteInEndOnFrame(Callback callback, const engine::Object* owner) {
  return StartRoutine(AtEndOfFrame(GuardedCallback(std::move(callback), owner)));
}

engine::RoutineHandle DelayManager::ExecuteInTime(float timeDelay, Callback callback, const engine::Object* owner) {
  return StartRoutine(AfterSeconds(timeDelay, GuardedCallback(std::move(callback), owner)));
}

engine::RoutineHandle DelayManager::ExecuteInNFrames(int framesCount, Callback callback, const engine::Object* owner) {
  return StartRoutine(AfterFrames(framesCount, GuardedCallback(std::move(callback), owner)));
}

engine::RoutineHandle DelayManager::ExecuteInTimeUnscaled(float timeDelay, Callback callback,
                                                          const engine::Object* owner) {
  return StartRoutine(AfterRealSeconds(timeDelay, GuardedCallback(std::move(callback), owner)));
}

void DelayManager::StopExecuter(engine::RoutineHandle handle) {
  if (handle) StopRoutine(handle);
}

// Returns no handle, so the caller cannot stop this routine through StopExecuter.
void DelayManager::ExecuteRoutine(engine::Routine routine) { StartRoutine(std::move(routine)); }
