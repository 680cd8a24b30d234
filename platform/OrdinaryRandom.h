#pragma once

#include <cstdint>
#include <random>

// The platform's everyday random numbers, for what may differ between players (which music plays,
// which reminder is sent), never the match: that draws from the tournament platform. Unseeded it
// starts from the system's entropy; the headless runs seed it, so a run stays a pure function of
// its inputs.
namespace platform {

class OrdinaryRandom {
 public:
  OrdinaryRandom() : engine_(std::random_device{}()) {}
  void Seed(std::uint64_t seed) { engine_.seed(seed); }
  // Uniform in [min, max); min itself when the range is empty.
  int Range(int min, int max) {
    if (max <= min)
      return min;
    return std::uniform_int_distribution<int>(min, max - 1)(engine_);
  }

 private:
  std::mt19937_64 engine_;
};

}  // namespace platform
