#pragma once

#include <cstdint>

#include "platform/Tournament.h"

// The embedded stand-in for the tournament platform: SplitMix64 on the match seed, so every run
// with the same seed gets the same sequence.
namespace platform {

class LocalTournament : public Tournament {
 public:
  explicit LocalTournament(std::uint64_t seed) : state_(seed) {}
  double RandomValue() override;

 private:
  std::uint64_t state_;
};

// Every value 0, for tests that need a known shuffle.
class ZeroTournament : public Tournament {
 public:
  double RandomValue() override { return 0; }
};

}  // namespace platform
