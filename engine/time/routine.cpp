#include "engine/time/routine.h"

namespace engine {
namespace {
RoutineClock routineClock;
}  // namespace

const RoutineClock& CurrentRoutineClock() { return routineClock; }

void SetRoutineClock(const RoutineClock& clock) { routineClock = clock; }

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
  promise_type& promise = h.promise();
  if (promise.continuation) {
    if (promise.wait) promise.wait->current = promise.continuation;
    return promise.continuation;
  }
  return std::noop_coroutine();
}

std::coroutine_handle<> Routine::await_suspend(std::coroutine_handle<promise_type> awaiting) {
  promise_type& child = handle_.promise();
  child.wait = awaiting.promise().wait;
  child.continuation = awaiting;
  if (child.wait) child.wait->current = handle_;
  // Transfer to the nested routine rather than resuming it from here: if it ends
  // at once, its final step resumes the awaiting routine, which must not still be
  // inside this call when that happens.
  return handle_;
}

void Routine::await_resume() {
  if (handle_ && handle_.promise().error) std::rethrow_exception(handle_.promise().error);
}

}  // namespace engine
