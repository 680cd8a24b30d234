#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

#include "arena/Storage.h"

// Takes pending submissions from the database one at a time, replays each with the verifier
// program and gives the verdict. Any number of them run, in any number of processes: the claim
// is a lease in the database, so a job is decided once, and a worker that dies mid-job leaves
// it to be taken again when its lease runs out.
namespace arena {

struct WorkerSettings {
  std::string name;      // says in the database who holds a lease
  std::string verifier;  // the brindle-verify program
  std::string folder;    // where recordings wait for their replay
  int leaseSeconds = 60;
  std::function<std::int64_t()> clock;  // Unix seconds
};

class VerificationWorker {
 public:
  VerificationWorker(Storage& storage, WorkerSettings settings);

  // Decides one job; false when none was waiting.
  bool RunOnce();
  // Until `stop`: jobs as they come, and the prizes of matches that are over.
  void Run(const std::atomic<bool>& stop);

 private:
  Verdict Replay(const Job& job);

  Storage& storage_;
  WorkerSettings settings_;
};

}  // namespace arena
