#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "platform/net/ArenaClient.h"

// The tournament server's calls of the lobby, the results and the progression, one after another
// on a thread of their own, so the frame never waits on the network. A job runs there and gives
// back what the frame thread is to run with its answer; Deliver runs those on the frame thread, in
// the order they were asked, kAnswerCalls calls after the asking at the soonest, as a service's
// answers arrive.
namespace platform {

class RequestThread {
 public:
  using Job = std::function<std::function<void()>(ArenaClient&)>;
  static constexpr int kAnswerCalls = 3;

  RequestThread(std::string base, double timeoutSeconds);
  ~RequestThread();  // waits for the job under way, drops the rest
  RequestThread(const RequestThread&) = delete;
  RequestThread& operator=(const RequestThread&) = delete;

  // On the frame thread.
  void Ask(Job job);
  // An answer that needs no server, in its turn with the others.
  void Later(std::function<void()> run);
  // Runs the answers due at this call; with `wait`, waits for a due one the server has not given
  // yet, so a headless run steps through the same frames however fast the server answers.
  void Deliver(bool wait);
  std::uint64_t Calls() const { return calls_; }

 private:
  struct Queued {
    std::uint64_t job;  // 0: `run` needs no server
    std::uint64_t dueCall;
    std::function<void()> run;
  };

  void Run();
  // The answer of job `number` once it is done, or an empty function while it is not.
  std::function<void()> Take(std::uint64_t number, bool wait);

  std::string base_;
  double timeoutSeconds_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::pair<std::uint64_t, Job>> jobs_;
  std::deque<std::pair<std::uint64_t, std::function<void()>>> done_;
  std::uint64_t posted_ = 0;
  bool stopping_ = false;
  // The frame thread's.
  std::deque<Queued> queue_;
  std::uint64_t calls_ = 0;
  std::thread thread_;
};

}  // namespace platform
