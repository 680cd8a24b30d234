#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/net/ArenaClient.h"
#include "platform/net/Outbox.h"
#include "platform/net/ThreadLog.h"

// Sends the outbox's submissions to the tournament server on a thread of its own, each until the
// server acknowledges it: a 2xx, or a 409 for a match the server already holds this player's
// submission of. No answer, a busy or failing server: sent again later, waiting twice as long each
// time up to a longest wait (or as long as the server asks). Any other refusal is final, and
// kept with the server's reason. What each sending came to is told to the frame thread.
namespace platform {

struct Backoff {
  double firstSeconds = 1;
  double longestSeconds = 60;
};

class OutboxSender {
 public:
  enum class Result { delivered, refused, later };
  struct Outcome {
    std::uint64_t sequence = 0;  // counts up, one per sending
    std::int64_t entry = 0;
    Result result = Result::later;
    std::string reason;  // the server's, or why it could not be reached
  };

  OutboxSender(Outbox& outbox, std::string base, std::shared_ptr<Session> session,
               double timeoutSeconds, Backoff backoff, ThreadLog& log);
  ~OutboxSender();
  OutboxSender(const OutboxSender&) = delete;
  OutboxSender& operator=(const OutboxSender&) = delete;

  // A new submission, or the server reachable again: what waits is sent now.
  void Wake();
  // The outcomes since the last call, in order.
  std::vector<Outcome> TakeOutcomes();
  // The sequence of the last outcome told (0 for none).
  std::uint64_t LastSequence() const;
  // Waits until an outcome past `sequence` is told, or `seconds` have gone.
  void WaitPast(std::uint64_t sequence, double seconds);

 private:
  using Clock = std::chrono::steady_clock;
  struct Due {
    Clock::time_point at;
    double waitSeconds = 0;
    Clock::time_point notBefore{};  // what the server's Retry-After asked, which a wake keeps
  };

  void Run();
  Result Send(const OutboxEntry& entry, std::string& reason, std::string& detail, int& retryAfter);
  // Whether the server holds a submission of this player for the match (after a 409); none when
  // it cannot be told now.
  std::optional<bool> AlreadyTaken(const OutboxEntry& entry, const std::string& token);

  Outbox& outbox_;
  ThreadLog& log_;
  std::shared_ptr<Session> session_;
  Backoff backoff_;
  ArenaClient client_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable told_;
  bool woken_ = true;  // what an earlier run left is sent at once
  bool stopping_ = false;
  std::map<std::int64_t, Due> due_;
  std::vector<Outcome> outcomes_;
  std::uint64_t sequence_ = 0;
  std::thread thread_;
};

}  // namespace platform
