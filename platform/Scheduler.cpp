/*
 * Runs coroutine tasks and delayed calls against the clock in `time_`. A started task runs to its
 * first wait, and later passes resume it when that wait is over. Stopping or cancelling marks an
 * entry, and the entry itself is erased only at the close of a pass, so tasks and called
 * components may start or stop others while the lists are being walked.
 */
#include "platform/Scheduler.h"

#include <algorithm>
#include <limits>

#include "platform/Component.h"
#include "platform/Log.h"

namespace platform {

Scheduler::~Scheduler() {
  for (auto& run : runs_)
    End(*run);
}

TaskHandle Scheduler::Start(Component* owner, Task task, const Node* target) {
  if (!task.Valid())
    return {};
  auto run = std::make_unique<TaskRun>();
  run->id = nextId_++;
  run->owner = owner;
  run->target = target;
  run->time = &time_;
  run->root = task.Release();
  run->leaf = run->root;
  run->root.promise().run = run.get();
  // Later pushes may move the vector's storage but not the run, which has its own allocation. The
  // reference stays good after Resume even if the task finishes at once, since ending a run does
  // not erase it.
  TaskRun& ref = *run;
  runs_.push_back(std::move(run));
  Resume(ref);  // a task runs at once up to its first wait
  return {ref.id};
}

// Resumes the innermost coroutine of the chain. While it is done, control climbs to its parent; a
// finished coroutine without a parent ends the run. `running` is set meanwhile, so a task that
// stops itself is not destroyed under its own feet.
void Scheduler::Resume(TaskRun& run) {
  run.running = true;
  run.wait = WaitKind::None;
  Task::Handle h = run.leaf;
  h.resume();
  // A finished child hands control back to its parent, which may finish in turn.
  while (!run.ended && h.done()) {
    Task::Handle parent = h.promise().parent;
    if (!parent) {
      run.ended = true;
      break;
    }
    h = parent;
    run.leaf = h;
    h.resume();
  }
  run.running = false;
  if (run.ended)
    End(run);
}

void Scheduler::End(TaskRun& run) {
  run.ended = true;
  if (run.running)
    return;  // destroyed when it next suspends, by Resume
  if (run.root)
    run.root.destroy();
  // Emptied handles make a second End harmless, as when the destructor meets a run that has
  // already ended.
  run.root = {};
  run.leaf = {};
}

TaskRun* Scheduler::Find(TaskHandle handle) const {
  for (const auto& run : runs_) {
    if (run->id == handle.id)
      return run.get();
  }
  return nullptr;
}

void Scheduler::Stop(TaskHandle handle) {
  if (TaskRun* run = Find(handle))
    End(*run);
}

void Scheduler::StopOwnedBy(const Component* owner) {
  for (auto& run : runs_) {
    if (run->owner == owner && !run->ended)
      End(*run);
  }
}

void Scheduler::StopDriving(const Node& target) {
  for (auto& run : runs_) {
    if (run->target == &target && !run->ended)
      End(*run);
  }
}

// An ended run can still be found until the next pass erases it, so finding it is not enough.
bool Scheduler::IsRunning(TaskHandle handle) const {
  const TaskRun* run = Find(handle);
  return run != nullptr && !run->ended;
}

int Scheduler::RunningCount() const {
  return static_cast<int>(
      std::count_if(runs_.begin(), runs_.end(), [](const auto& r) { return !r->ended; }));
}

void Scheduler::ResumeWhere(bool endOfFrame) {
  // The count is fixed and runs are reached by index, because a resumed task may start others and
  // grow the vector. Those have already run to their first wait and are not looked at again in
  // this pass.
  const std::size_t count = runs_.size();
  for (std::size_t i = 0; i < count; ++i) {
    TaskRun& run = *runs_[i];
    if (run.ended || run.running)
      continue;
    bool due = false;
    // The frame must have moved on past `sinceFrame`, so even a wait of zero seconds lasts until a
    // later frame. End-of-frame waits skip this test and can end in the frame they began.
    const bool laterFrame = time_.frameCount > run.sinceFrame;
    switch (run.wait) {
      case WaitKind::EndOfFrame:
        due = endOfFrame;
        break;
      case WaitKind::NextFrame:
        due = !endOfFrame && laterFrame;
        break;
      case WaitKind::GameSeconds:
        due = !endOfFrame && laterFrame && time_.time >= run.until;
        break;
      case WaitKind::UnscaledSeconds:
        due = !endOfFrame && laterFrame && time_.unscaledTime >= run.until;
        break;
      case WaitKind::None:
        break;
    }
    if (due)
      Resume(run);
  }
  std::erase_if(runs_, [](const auto& r) { return r->ended && !r->running; });
}

void Scheduler::ResumeDueTasks() {
  ResumeWhere(false);
}
void Scheduler::ResumeEndOfFrameTasks() {
  ResumeWhere(true);
}

// The operation is looked up now, so an unknown name is reported at the request and nothing is
// queued.
void Scheduler::Invoke(Component* owner, MessageName name, double delay) {
  const MessageTable* table = owner->Messages();
  if (table == nullptr || !table->Answers(name)) {
    Log::Warning("Delayed call \"" + std::string(name.text) + "\" has no such operation");
    return;
  }
  calls_.push_back({owner, name, time_.time + delay, false});
}

void Scheduler::CancelInvoke(const Component* owner, MessageName name) {
  for (auto& call : calls_) {
    if (call.owner == owner && call.name == name)
      call.done = true;
  }
}

// Only marks the calls: RunDueInvokes holds indices into `calls_`, which erasing here would shift.
void Scheduler::CancelInvokesOf(const Component* owner) {
  for (auto& call : calls_) {
    if (call.owner == owner)
      call.done = true;
  }
}

bool Scheduler::IsInvoking(const Component* owner, MessageName name) const {
  return std::any_of(calls_.begin(), calls_.end(), [&](const DelayedCall& c) {
    return !c.done && c.owner == owner && c.name == name;
  });
}

// Real seconds until something is due: 0 if a task waits for a frame, infinity if nothing is
// waiting. Game time is divided by its scale, so a call due at 12 when the time is 10 and the
// scale 0.5 is 4 seconds away.
double Scheduler::SecondsToNextDue() const {
  constexpr double kNever = std::numeric_limits<double>::infinity();
  // Game time stands still at scale 0.
  const auto inGameTime = [this](double due) {
    return time_.timeScale > 0 ? std::max(due - time_.time, 0.0) / time_.timeScale : kNever;
  };
  double next = kNever;
  for (const auto& run : runs_) {
    if (run->ended)
      continue;
    switch (run->wait) {
      case WaitKind::NextFrame:
      case WaitKind::EndOfFrame:
        return 0;
      case WaitKind::GameSeconds:
        next = std::min(next, inGameTime(run->until));
        break;
      case WaitKind::UnscaledSeconds:
        next = std::min(next, std::max(run->until - time_.unscaledTime, 0.0));
        break;
      case WaitKind::None:
        break;
    }
  }
  for (const DelayedCall& call : calls_) {
    if (!call.done)
      next = std::min(next, inGameTime(call.due));
  }
  return next;
}

void Scheduler::RunDueInvokes() {
  std::vector<std::size_t> due;
  for (std::size_t i = 0; i < calls_.size(); ++i) {
    if (!calls_[i].done && time_.time >= calls_[i].due)
      due.push_back(i);
  }
  // Earliest first, with ties in the order they were requested: dues of 3, 1 and 3 run as the
  // second, the first, then the third.
  std::stable_sort(due.begin(), due.end(),
                   [this](std::size_t a, std::size_t b) { return calls_[a].due < calls_[b].due; });
  for (std::size_t i : due) {
    if (calls_[i].done)
      continue;  // cancelled by an earlier call of this pass
    // Marked before the call, so IsInvoking no longer counts it and the owner may queue the same
    // name again. Owner and name are copied because a new call can move the storage of `calls_`.
    // Calls added now wait for the next pass, even with no delay.
    calls_[i].done = true;
    Component* owner = calls_[i].owner;
    const MessageName name = calls_[i].name;
    owner->ReceiveMessage(name, {});
  }
  std::erase_if(calls_, [](const DelayedCall& c) { return c.done; });
}

}  // namespace platform
