#pragma once

// The match's countdown as the layers under the match reach it: after the deal the first sound
// starts it, the end of the deal and the automatic finish stop it, and a won game scores the
// seconds left.
class Countdown {
 public:
  virtual void Run(bool running) = 0;
  virtual float TimeRemaining() const = 0;

 protected:
  ~Countdown() = default;
};
