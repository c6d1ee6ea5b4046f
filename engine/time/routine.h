#pragma once
// Routines: C++20 coroutines run by the engine on behalf of a component.
//
//   engine::Routine Blink(Light& light) {
//     light.SetOn(true);
//     co_await engine::Seconds{0.5f};
//     light.SetOn(false);
//   }
//   RoutineHandle h = component.StartRoutine(Blink(light));
//
// The first segment runs inside StartRoutine. Waits resume in the frame's routine
// phase (after Update), EndOfFrame after drawing. A routine ends when it returns,
// when stopped by handle, or when its owner is deactivated or destroyed; a routine
// that throws logs the error and ends alone. `co_await OtherRoutine()` runs a
// nested routine to its end before continuing.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

namespace engine {

struct RoutineWait;

// Names a started routine so it can be tested or stopped; empty when none started.
struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

class Routine {
 public:
  struct promise_type {
    RoutineWait* wait = nullptr;                // shared by a routine and the routines it awaits
    std::coroutine_handle<> continuation;       // the routine awaiting this one
    std::exception_ptr error;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  Handle Release() { return std::exchange(handle_, {}); }

  // Awaiting a routine runs it nested inside the awaiting one.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> awaiting);
  void await_resume();

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

// What a routine waits for; awaited with co_await.
struct NextFrame {};
struct EndOfFrame {};
struct Seconds {
  float seconds;  // scaled game time
};
struct RealSeconds {
  float seconds;  // real time, whatever the time scale
};
struct Until {
  std::function<bool()> condition;
};

enum class WaitKind { None, NextFrame, EndOfFrame, Seconds, RealSeconds, Until };

struct RoutineWait {
  WaitKind kind = WaitKind::None;
  int64_t afterFrame = 0;  // resumes only in a later frame than this
  double due = 0.0;        // seconds: scaled (Seconds) or real (RealSeconds)
  std::function<bool()> condition;
  std::coroutine_handle<> current;  // the innermost routine to resume
};

// Filled in by the scheduler so awaiters can read the clock.
struct RoutineClock {
  int64_t frame = 0;
  double time = 0.0;      // scaled
  double realtime = 0.0;  // real
};
const RoutineClock& CurrentRoutineClock();

template <class Wait>
struct WaitAwaiter {
  Wait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) {
    RoutineWait& w = *h.promise().wait;
    const RoutineClock& clock = CurrentRoutineClock();
    w.current = h;
    w.afterFrame = clock.frame;
    if constexpr (std::is_same_v<Wait, NextFrame>) {
      w.kind = WaitKind::NextFrame;
    } else if constexpr (std::is_same_v<Wait, EndOfFrame>) {
      w.kind = WaitKind::EndOfFrame;
      w.afterFrame = clock.frame - 1;
    } else if constexpr (std::is_same_v<Wait, Seconds>) {
      w.kind = WaitKind::Seconds;
      w.due = clock.time + wait.seconds;
    } else if constexpr (std::is_same_v<Wait, RealSeconds>) {
      w.kind = WaitKind::RealSeconds;
      w.due = clock.realtime + wait.seconds;
    } else {
      w.kind = WaitKind::Until;
      w.condition = std::move(wait.condition);
    }
  }
  void await_resume() const noexcept {}
};

// Lets routines co_await the wait values directly.
template <class Wait>
  requires(std::is_same_v<Wait, NextFrame> || std::is_same_v<Wait, EndOfFrame> || std::is_same_v<Wait, Seconds> ||
           std::is_same_v<Wait, RealSeconds> || std::is_same_v<Wait, Until>)
WaitAwaiter<Wait> operator co_await(Wait wait) {
  return {std::move(wait)};
}

}  // namespace engine
