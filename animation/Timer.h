#pragma once

#include <functional>

// A one-shot delay in game time on the scene's tween animator (the hint delays, the orientation
// cooldown). The object holds nothing: constructing it starts the wait.
class Timer {
 public:
  Timer(float time, std::function<void()> finishAction);
};
