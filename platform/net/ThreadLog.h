#pragma once

#include <mutex>
#include <string>
#include <utility>
#include <vector>

// Log lines said on the network threads, kept until the frame thread writes them: the platform's
// log belongs to the frame thread.
namespace platform {

class ThreadLog {
 public:
  void Info(std::string line) { Add(false, std::move(line)); }
  void Warning(std::string line) { Add(true, std::move(line)); }
  // On the frame thread.
  void Flush();

 private:
  void Add(bool warning, std::string line);

  std::mutex mutex_;
  std::vector<std::pair<bool, std::string>> lines_;
};

}  // namespace platform
