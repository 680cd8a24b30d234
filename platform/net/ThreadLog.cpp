/*
 * Collects lines from any thread under a mutex and writes them out in the order they were added.
 */
#include "platform/net/ThreadLog.h"

#include "platform/Log.h"

namespace platform {

void ThreadLog::Add(bool warning, std::string line) {
  std::lock_guard lock(mutex_);
  lines_.emplace_back(warning, std::move(line));
}

void ThreadLog::Flush() {
  std::vector<std::pair<bool, std::string>> lines;
  {
    std::lock_guard lock(mutex_);
    // Swapped out so the log is written without the lock, and Add need not wait for it.
    lines.swap(lines_);
  }
  for (auto& [warning, line] : lines) {
    if (warning)
      Log::Warning(line);
    else
      Log::Info(line);
  }
}

}  // namespace platform
