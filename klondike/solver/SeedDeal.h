#pragma once

#include <cstdint>

#include "klondike/Board.h"
#include "klondike/Deal.h"

namespace klondike {

// The match-seeded random range of the tournament platform, for programs that deal without it:
// SplitMix64 on the seed, a value in [0, 1) from the top 53 bits, min + ⌊value × (max − min)⌋.
class SeedRandom : public RandomSource {
 public:
  explicit SeedRandom(std::uint64_t seed) : state_(seed) {}
  int RandomRange(int min, int max) override;

 private:
  std::uint64_t state_;
};

// The board a match of this seed starts from: the creation order shuffled until acceptable and
// dealt for draw three with normal scoring, as the board scene's first game does.
Board DealOfSeed(std::uint64_t seed);

}  // namespace klondike
