#include "platform/local/Spawn.h"

#include <spawn.h>
#include <cerrno>
#include <cstring>

extern char** environ;

namespace platform {

Spawned SpawnProgram(const std::vector<std::string>& argv) {
  if (argv.empty())
    return {-1, "no program to start"};
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  for (const std::string& arg : argv)
    args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  pid_t pid = -1;
  const int failed = posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
  if (failed != 0)
    return {-1, argv[0] + ": " + std::strerror(failed)};
  return {pid, ""};
}

Helpers::~Helpers() {
  // An opener or a sender that outlives the game is left to init; only the ended ones are
  // collected, so closing the game never waits on a browser.
  Reap([](pid_t, int) {});
}

void Helpers::WaitAll() {
  for (const pid_t pid : running_) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }
  running_.clear();
}

}  // namespace platform
