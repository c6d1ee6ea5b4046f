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

bool Routine::await_suspend(std::coroutine_handle<promise_type> awaiting) {
  promise_type& child = handle_.promise();
  child.wait = awaiting.promise().wait;
  child.continuation = awaiting;
  if (child.wait) child.wait->current = handle_;
  // Run the nested routine's first segment now, as a started routine would.
  handle_.resume();
  if (!handle_.done()) return true;
  if (child.wait) child.wait->current = awaiting;
  return false;
}

void Routine::await_resume() {
  if (handle_ && handle_.promise().error) std::rethrow_exception(handle_.promise().error);
}

}  // namespace engine
