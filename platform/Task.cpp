/*
 * Owns coroutine frames and records what a suspended task waits for. Awaiting a child shares the
 * parent's run with it, and a Wait writes its condition there for the scheduler.
 */
#include "platform/Task.h"

#include "platform/Scheduler.h"

namespace platform {

Task& Task::operator=(Task&& other) noexcept {
  if (this != &other) {
    if (handle_)
      handle_.destroy();
    handle_ = std::exchange(other.handle_, {});
  }
  return *this;
}

Task::~Task() {
  if (handle_)
    handle_.destroy();
}

bool Task::ChildAwaiter::await_suspend(Handle parent) {
  // Set before the child resumes, since a Wait inside it writes through this pointer at once.
  child.promise().run = parent.promise().run;
  child.promise().parent = parent;
  child.resume();
  return !child.done();
}

void Wait::await_suspend(Task::Handle waiter) const {
  TaskRun& run = *waiter.promise().run;
  run.leaf = waiter;
  run.wait = kind;
  run.sinceFrame = run.time->frameCount;
  if (kind == WaitKind::GameSeconds)
    run.until = run.time->time + seconds;
  if (kind == WaitKind::UnscaledSeconds)
    run.until = run.time->unscaledTime + seconds;
}

}  // namespace platform
