#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What checks a submitted score against the recording of its match before the platform ranks
// it. Its work may take a while and run elsewhere; the platform asks on the frame thread what has
// been decided.
namespace platform {

struct VerifiedScore {
  std::int64_t submission = 0;
  bool verified = false;
  std::string reason;  // why it was rejected
};

class ScoreVerifier {
 public:
  virtual ~ScoreVerifier() = default;
  virtual void Start(std::int64_t submission, std::string recording, std::string score) = 0;
  // The verdicts reached since the last call, each once.
  virtual std::vector<VerifiedScore> Finished() = 0;
};

}  // namespace platform
