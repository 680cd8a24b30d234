/*
 * Runs jobs on one worker thread and their answers on the frame thread, the two matched by job
 * number. Ask posts a job and queues its number; Run moves it from jobs_ to done_; Deliver takes
 * the answer once its call has come. The mutex guards jobs_, done_, posted_ and stopping_, while
 * queue_ and calls_ are used without it and so must stay on the frame thread.
 */
#include "platform/net/RequestThread.h"

#include <algorithm>

namespace platform {

RequestThread::RequestThread(std::string base, double timeoutSeconds)
    : base_(std::move(base)), timeoutSeconds_(timeoutSeconds), thread_([this] { Run(); }) {}

RequestThread::~RequestThread() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

void RequestThread::Ask(Job job) {
  std::uint64_t number = 0;
  {
    std::lock_guard lock(mutex_);
    number = ++posted_;
    jobs_.emplace_back(number, std::move(job));
  }
  changed_.notify_all();
  // Asked after call 5, a job is due at call 8. Job numbers start at 1, which leaves 0 free for
  // Later.
  queue_.push_back({number, calls_ + kAnswerCalls, {}});
}

void RequestThread::Later(std::function<void()> run) {
  queue_.push_back({0, calls_ + kAnswerCalls, std::move(run)});
}

void RequestThread::Deliver(bool wait) {
  ++calls_;
  // In the order asked; an answer may ask again, which is due on a later call.
  while (!queue_.empty() && queue_.front().dueCall <= calls_) {
    Queued& front = queue_.front();
    std::function<void()> run = front.job == 0 ? std::move(front.run) : Take(front.job, wait);
    // An unfinished front entry holds back all behind it, even those that need no server; this
    // keeps the order.
    if (!run)
      break;
    queue_.pop_front();
    run();
  }
}

std::function<void()> RequestThread::Take(std::uint64_t number, bool wait) {
  std::unique_lock lock(mutex_);
  const auto found = [&] {
    return std::find_if(done_.begin(), done_.end(),
                        [number](const auto& d) { return d.first == number; });
  };
  if (wait)
    changed_.wait(lock, [&] { return found() != done_.end(); });
  const auto it = found();
  if (it == done_.end())
    return {};
  std::function<void()> answer = std::move(it->second);
  done_.erase(it);
  return answer;
}

void RequestThread::Run() {
  ArenaClient client(base_, timeoutSeconds_);
  std::unique_lock lock(mutex_);
  while (true) {
    changed_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
    if (stopping_)
      return;
    auto [number, job] = std::move(jobs_.front());
    jobs_.pop_front();
    // Unlocked while the job runs, or Ask would block the frame for the whole network call.
    lock.unlock();
    std::function<void()> answer = job(client);
    // Take uses an empty function to mean "not done yet", so an empty answer left as it is would
    // block the queue for good.
    if (!answer)
      answer = [] {};
    lock.lock();
    done_.emplace_back(number, std::move(answer));
    changed_.notify_all();
  }
}

}  // namespace platform
