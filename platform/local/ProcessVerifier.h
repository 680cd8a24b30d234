#pragma once

#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/local/ScoreVerifier.h"

// Verifies each score with the replay verifier program (brindle-verify RECORDING --claim SCORE),
// one process a score, started without a shell, waited for on a thread of its own so the frame
// never waits. The recording goes through a file of its own in `folder`, removed after.
namespace platform {

class ProcessVerifier : public ScoreVerifier {
 public:
  ProcessVerifier(std::string program, std::string folder);
  ~ProcessVerifier() override;
  ProcessVerifier(const ProcessVerifier&) = delete;
  ProcessVerifier& operator=(const ProcessVerifier&) = delete;

  void Start(std::int64_t submission, std::string recording, std::string score) override;
  std::vector<VerifiedScore> Finished() override;

 private:
  VerifiedScore Run(std::int64_t submission, const std::string& recording,
                    const std::string& score) const;

  std::string program_;
  std::string folder_;
  std::mutex mutex_;
  std::vector<VerifiedScore> finished_;
  std::vector<std::thread> workers_;
};

}  // namespace platform
