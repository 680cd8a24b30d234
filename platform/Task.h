#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

// Step-wise tasks as C++20 coroutines. A task co_awaits game seconds, unscaled seconds, the next
// frame, the end of the frame, or another task. The scheduler resumes the innermost waiting
// coroutine of each running task; a finished child hands control back to its parent.
//
// g++ 12: pass coroutine parameters by value, write no coroutine lambdas with captures, and
// await into locals rather than inside braced initialisers.
namespace platform {

class Scheduler;
struct TaskRun;

enum class WaitKind { None, GameSeconds, UnscaledSeconds, NextFrame, EndOfFrame };

class Task {
 public:
  struct promise_type {
    TaskRun* run = nullptr;
    std::coroutine_handle<promise_type> parent;
    Task get_return_object() {
      return Task(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Task() = default;
  explicit Task(Handle h) : handle_(h) {}
  Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Task& operator=(Task&& other) noexcept;
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task();

  bool Valid() const { return static_cast<bool>(handle_); }
  Handle Release() { return std::exchange(handle_, {}); }

  // Awaiting a child task starts it inline; the parent suspends only if the child waits. (A
  // chain of children that finish at once then costs no stack, unlike symmetric transfer under
  // g++ 12 at -O0.)
  struct ChildAwaiter {
    Handle child;
    bool await_ready() const noexcept { return !child || child.done(); }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}
  };
  ChildAwaiter operator co_await() & { return {handle_}; }
  ChildAwaiter operator co_await() && { return {handle_}; }

 private:
  Handle handle_;
};

// One waited-for condition; awaiting it records it on the running task.
struct Wait {
  WaitKind kind;
  double seconds = 0;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle waiter) const;
  void await_resume() const noexcept {}
};

inline Wait WaitSeconds(double seconds) {
  return {WaitKind::GameSeconds, seconds};
}
inline Wait WaitUnscaledSeconds(double seconds) {
  return {WaitKind::UnscaledSeconds, seconds};
}
inline Wait NextFrame() {
  return {WaitKind::NextFrame};
}
inline Wait EndOfFrame() {
  return {WaitKind::EndOfFrame};
}

// Identifies a started task; stays valid (and answers false to IsRunning) after it ends.
struct TaskHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  friend bool operator==(TaskHandle, TaskHandle) = default;
};

}  // namespace platform
