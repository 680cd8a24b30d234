#pragma once

#include "animation/Countdown.h"
#include "platform/Component.h"

// The match countdown. Its display, warnings and time-up arrive with the match flow; until then
// it holds the time left and the running flag the board and the sounds set.
class timereffect : public platform::Component,
                    public platform::OnePerScene<timereffect>,
                    public Countdown {
 public:
  float timeRemaining = 120;
  bool timerIsRunning = false;

  void Run(bool running) override { timerIsRunning = running; }
  float TimeRemaining() const override { return timeRemaining; }
};
