#pragma once

// The tournament platform the game runs in. Every player of a match draws the same random values,
// so the deal is the same for all of them.
namespace platform {

class Tournament {
 public:
  virtual ~Tournament() = default;
  // An integer from min up to max − 1 (max itself is never drawn): min + ⌊value × (max − min)⌋
  // for the match's next uniform value in [0, 1).
  int RandomRange(int min, int max);
  // The match's next uniform value in [0, 1).
  virtual double RandomValue() = 0;
};

}  // namespace platform
