#pragma once

#include <memory>
#include <vector>

#include "platform/Message.h"
#include "platform/Task.h"
#include "platform/Time.h"

// Runs the step-wise tasks and the delayed calls of every component. Whatever is added while a
// pass runs is first considered by the next pass; whatever is stopped is swept after it.
namespace platform {

class Component;
class Node;

struct TaskRun {
  std::uint64_t id = 0;
  Component* owner = nullptr;
  const Node* target = nullptr;  // the node it drives, if any
  const Time* time = nullptr;
  Task::Handle root;
  Task::Handle leaf;
  WaitKind wait = WaitKind::None;
  double until = 0;
  std::uint64_t sinceFrame = 0;
  bool running = false;
  bool ended = false;  // finished or stopped; the frame is gone
};

class Scheduler {
 public:
  explicit Scheduler(const Time& time) : time_(time) {}
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // A task that drives a `target` node also stops when that node is destroyed.
  TaskHandle Start(Component* owner, Task task, const Node* target = nullptr);
  void Stop(TaskHandle handle);
  void StopOwnedBy(const Component* owner);
  void StopDriving(const Node& target);
  bool IsRunning(TaskHandle handle) const;
  int RunningCount() const;

  void Invoke(Component* owner, MessageName name, double delay);
  void CancelInvoke(const Component* owner, MessageName name);
  void CancelInvokesOf(const Component* owner);
  bool IsInvoking(const Component* owner, MessageName name) const;

  // How long after the last frame, in real seconds, a task's wait or a delayed call comes due: 0
  // if a task waits for the next frame, infinity if nothing waits for a time that will come.
  double SecondsToNextDue() const;

  // Frame phases.
  void RunDueInvokes();
  void ResumeDueTasks();
  void ResumeEndOfFrameTasks();

 private:
  struct DelayedCall {
    Component* owner;
    MessageName name;
    double due;
    bool done;
  };
  void Resume(TaskRun& run);
  void End(TaskRun& run);
  void ResumeWhere(bool endOfFrame);
  TaskRun* Find(TaskHandle handle) const;

  const Time& time_;
  std::vector<std::unique_ptr<TaskRun>> runs_;
  std::vector<DelayedCall> calls_;
  std::uint64_t nextId_ = 1;
};

}  // namespace platform
