#pragma once
// Timed routines as C++20 coroutines.
//
//   engine::Routine Blink(Image* img) {
//     co_await engine::Wait(0.2f);
//     img->SetEnabled(false);
//   }
//   StartRoutine(Blink(img));
//
// A routine is a lazy value: calling the function only builds it; it runs when a component
// starts it (its first step runs at once, inside StartRoutine). It belongs to the starting
// component's object and stops when that object is destroyed or deactivated. A routine may
// `co_await` another Routine: the inner one runs at once and the outer resumes when it ends.
//
// Waits resume on the first frame at or after their time on the scaled game clock, and never
// in the frame in which they began: a wait of 0 or shorter than a frame lasts one frame.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

class Component;
struct RoutineTask;

class Routine {
 public:
  struct promise_type {
    RoutineTask* task = nullptr;      // the scheduler entry running this frame stack
    std::exception_ptr error;
    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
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
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  bool valid() const { return bool(handle_); }
  Handle release() { return std::exchange(handle_, {}); }

  // Awaiting a routine runs it as a child of the awaiting one.
  struct ChildAwaiter {
    Handle child;
    bool await_ready() const noexcept { return !child || child.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume();
  };
  ChildAwaiter operator co_await() & { return {handle_}; }
  ChildAwaiter operator co_await() && { return {handle_}; }

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

// Identifies a started routine, for StopRoutine. Empty when the routine could not start or
// finished during its first step.
struct RoutineId {
  uint64_t value = 0;
  explicit operator bool() const { return value != 0; }
  bool operator==(const RoutineId&) const = default;
};

// ---- awaitables --------------------------------------------------------------------------

struct WaitAwaiter {
  double seconds;
  bool realtime;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) noexcept;
  void await_resume() const noexcept {}
};
struct NextFrameAwaiter {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) noexcept;
  void await_resume() const noexcept {}
};
struct EndOfFrameAwaiter {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) noexcept;
  void await_resume() const noexcept {}
};
struct UntilAwaiter {
  std::function<bool()> predicate;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) noexcept;
  void await_resume() const noexcept {}
};

// Waits `seconds` of scaled game time.
inline WaitAwaiter Wait(double seconds) { return {seconds, false}; }
// Waits `seconds` of unscaled time (ignores the time scale).
inline WaitAwaiter WaitRealtime(double seconds) { return {seconds, true}; }
// Resumes in the routine step of the next frame.
inline NextFrameAwaiter NextFrame() { return {}; }
// Resumes after drawing, at the end of the current frame.
inline EndOfFrameAwaiter EndOfFrame() { return {}; }
// Resumes on the first later frame on which `predicate` returns true.
inline UntilAwaiter Until(std::function<bool()> predicate) { return {std::move(predicate)}; }

// ---- scheduler ---------------------------------------------------------------------------

class RoutineScheduler {
 public:
  // Runs the first step of `routine` now, on behalf of `owner` (which may be null for
  // engine-owned routines, which then run until they finish).
  static RoutineId Start(Component* owner, Routine routine);
  static void Stop(RoutineId id);
  static void StopAllOf(const Component* owner);
  static bool IsRunning(RoutineId id);

  // Frame steps (called by the runtime).
  static void RunDue();         // routines whose wait is over
  static void RunEndOfFrame();  // end-of-frame routines
  static void StopAll();        // engine reset
  static size_t Count();
};

}  // namespace engine
