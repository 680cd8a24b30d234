#pragma once

#include <cstdint>

namespace platform {

// The random values a tournament platform hands the game during a match, from the match's seed
// alone: every platform (embedded or networked) must give the same sequence, so that one code
// deals one deal everywhere. SplitMix64, a value in [0, 1) from the top 53 bits.
class MatchRandom {
 public:
  void Restart(std::uint64_t seed) { state_ = seed; }
  double Next();

 private:
  std::uint64_t state_ = 0;
};

}  // namespace platform
