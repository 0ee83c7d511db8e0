#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <utility>
#include <vector>

#include "engine/coroutine_compat.h"

namespace Engine {

class Component;
struct RoutineState;

// The return type of a timed routine: a coroutine that suspends on WaitForSeconds, NextFrame
// or another routine's handle. Start it with Component::StartCoroutine.
class Routine {
 public:
  struct promise_type {
    RoutineState* state = nullptr;
    std::exception_ptr error;

    Routine get_return_object() { return Routine(coro::coroutine_handle<promise_type>::from_promise(*this)); }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = coro::coroutine_handle<promise_type>;

  explicit Routine(Handle handle) : handle_(handle) {}
  Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
  Routine& operator=(Routine&&) = delete;
  Routine(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  Handle Release() {
    Handle h = handle_;
    handle_ = nullptr;
    return h;
  }

 private:
  Handle handle_;
};

enum class RoutineWait { None, Seconds, NextFrame, OtherRoutine };

struct RoutineState {
  Routine::Handle handle;
  Component* owner = nullptr;
  RoutineWait wait = RoutineWait::None;
  double resumeAtGameTime = 0.0;
  std::int64_t resumeAfterFrame = 0;
  bool running = false;
  bool finished = false;
  bool stopRequested = false;
  std::vector<std::weak_ptr<RoutineState>> waiters;
  std::weak_ptr<RoutineState> self;
};

// What StartCoroutine gives back: lets a caller stop the routine or wait for it.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::weak_ptr<RoutineState> state) : state_(std::move(state)) {}
  bool IsRunning() const {
    auto s = state_.lock();
    return s && !s->finished;
  }
  std::shared_ptr<RoutineState> State() const { return state_.lock(); }

 private:
  std::weak_ptr<RoutineState> state_;
};

// co_await WaitForSeconds{s}: resumes once s seconds of game (scaled) time have passed.
struct WaitForSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle handle) const;
  void await_resume() const noexcept {}
};

// co_await NextFrame{}: resumes in the routine phase of the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle handle) const;
  void await_resume() const noexcept {}
};

// co_await WaitForRoutine{handle}: resumes when that routine has ended (at once if it has).
// Not an aggregate: GCC 12 destroys a brace-initialised aggregate awaited in place twice, which
// would drop one reference to the other routine's state too many.
struct WaitForRoutine {
  explicit WaitForRoutine(RoutineHandle handle) : other(std::move(handle)) {}
  RoutineHandle other;
  bool await_ready() const noexcept { return !other.IsRunning(); }
  void await_suspend(Routine::Handle handle) const;
  void await_resume() const noexcept {}
};

// Runs every routine of a scene: resumes those whose wait is over, once per frame.
class RoutineScheduler {
 public:
  RoutineScheduler() = default;
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;
  ~RoutineScheduler();

  RoutineHandle Start(Component& owner, Routine routine);
  void Stop(const std::shared_ptr<RoutineState>& state);
  void StopAllOf(Component& owner);
  void Step();
  std::size_t ActiveCount() const { return active_.size(); }

 private:
  void Resume(const std::shared_ptr<RoutineState>& state);
  void Finish(const std::shared_ptr<RoutineState>& state);

  std::vector<std::shared_ptr<RoutineState>> active_;
};

}  // namespace Engine
