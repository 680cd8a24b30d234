#pragma once

#include <cstdint>

// The frame clocks. Clocks are doubles advanced once per frame by the frame's float delta, so a
// wait of "one frame's delta" computed from `deltaTime` ends exactly on the next frame.
namespace platform {

struct Time {
  double time = 0;  // scaled game time, seconds
  float deltaTime = 0;
  double unscaledTime = 0;
  float unscaledDeltaTime = 0;
  float timeScale = 1;
  float fixedDeltaTime = 0.02f;
  std::uint64_t frameCount = 0;
  int targetFrameRate = 60;
  // A stalled frame (a window being dragged, a debugger stop) advances the game by at most this.
  static constexpr double kMaximumDelta = 1.0 / 3.0;

  void Advance(double unscaledDelta);
  // The clocks as a fresh engine has them (zero, scale 1, the default fixed step), for a match
  // that must run as its replay does, whatever came before it.
  void Restart() { *this = Time{.targetFrameRate = targetFrameRate}; }
};

}  // namespace platform
