#include "arena/VerificationWorker.h"

#include <chrono>
#include <cstdio>
#include <thread>
#include <utility>

#include "arena/RecordedMatch.h"
#include "platform/local/ProcessVerifier.h"

namespace arena {
namespace {

constexpr auto kIdlePause = std::chrono::milliseconds(100);
constexpr auto kVerdictPoll = std::chrono::milliseconds(2);
constexpr int kSettleEverySeconds = 5;
// A recording whose replay has killed or outlasted this many workers is not tried again.
constexpr int kMostAttempts = 5;

}  // namespace

VerificationWorker::VerificationWorker(Storage& storage, WorkerSettings settings)
    : storage_(storage), settings_(std::move(settings)) {}

bool VerificationWorker::RunOnce() {
  const std::int64_t now = settings_.clock();
  const std::optional<Job> job = storage_.Claim(settings_.name, now, now + settings_.leaseSeconds);
  if (!job)
    return false;
  const Verdict verdict = Replay(*job);
  if (!storage_.Finish(*job, verdict, settings_.clock())) {
    std::fprintf(stderr, "brindle-arena: %s: the lease on submission %lld ran out first\n",
                 settings_.name.c_str(), static_cast<long long>(job->submission));
  }
  return true;
}

Verdict VerificationWorker::Replay(const Job& job) {
  if (job.attempts > kMostAttempts) {
    return {false, 0,
            "the replay did not finish in " + std::to_string(kMostAttempts) + " attempts"};
  }
  if (std::string error = RecordedMatchError(job.recording, job.match); !error.empty())
    return {false, 0, std::move(error)};
  platform::VerifiedScore decided;
  {
    // One verifier a job: its thread is joined as soon as the verdict is in.
    platform::ProcessVerifier verifier(settings_.verifier, settings_.folder);
    verifier.Start(job.submission, job.recording, std::to_string(job.score));
    for (;;) {
      std::vector<platform::VerifiedScore> finished = verifier.Finished();
      if (!finished.empty()) {
        decided = std::move(finished.front());
        break;
      }
      std::this_thread::sleep_for(kVerdictPoll);
    }
  }
  // The verifier confirms a claim only when its replay earns exactly that score.
  return {decided.verified, decided.verified ? job.score : 0, decided.reason};
}

void VerificationWorker::Run(const std::atomic<bool>& stop) {
  std::int64_t settled = 0;
  while (!stop) {
    bool worked = false;
    try {
      worked = RunOnce();
      const std::int64_t now = settings_.clock();
      if (now - settled >= kSettleEverySeconds) {
        settled = now;
        storage_.SettleMatches(now);
      }
    } catch (const StorageUnavailable& e) {
      // The database is away: the job stays pending and its lease runs out for whoever is
      // here when it is back.
      std::fprintf(stderr, "brindle-arena: %s: %s\n", settings_.name.c_str(), e.what());
    } catch (const std::exception& e) {
      std::fprintf(stderr, "brindle-arena: %s: %s\n", settings_.name.c_str(), e.what());
    }
    if (!worked)
      std::this_thread::sleep_for(kIdlePause);
  }
}

}  // namespace arena
