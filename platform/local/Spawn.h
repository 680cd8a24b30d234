#pragma once

#include <sys/types.h>
#include <string>
#include <vector>

// Starts a desktop helper (the URL opener, the notification sender) found on PATH, with its
// arguments handed over as they are: no shell sees them, so nothing in them is ever a command.
namespace platform {

struct Spawned {
  pid_t pid = -1;     // -1 when it did not start
  std::string error;  // why, then
};

// stdin, stdout and stderr are the game's own.
Spawned SpawnProgram(const std::vector<std::string>& argv);

// Helpers that ended: their exit status, and none left behind as zombies.
class Helpers {
 public:
  ~Helpers();
  void Add(pid_t pid) { running_.push_back(pid); }
  // Collects the ones that have ended, without waiting; each gets `ended(pid, status)`, the
  // status as waitpid gives it.
  template <class Ended>
  void Reap(Ended ended);
  // Waits for every one still running (tests, and the end of the program).
  void WaitAll();

 private:
  std::vector<pid_t> running_;
};

}  // namespace platform

#include <sys/wait.h>

template <class Ended>
void platform::Helpers::Reap(Ended ended) {
  for (auto it = running_.begin(); it != running_.end();) {
    int status = 0;
    const pid_t done = waitpid(*it, &status, WNOHANG);
    if (done == 0) {
      ++it;
      continue;
    }
    if (done == *it)
      ended(*it, status);
    it = running_.erase(it);
  }
}
