#pragma once

#include <string>

#include "platform/Math.h"

// The input of the match being played in the window, kept in memory to go with its submitted
// score: its match and size, then each frame's input lines and its step, as brindle-verify
// replays it. It starts afresh with every match and stops when the platform takes it.
class MatchRecorder {
 public:
  // `match` is the first line: "seed 7" or "match P4RX-96C3".
  void Begin(const std::string& match, platform::Vec2 screen);
  bool IsRecording() const { return recording_; }
  void Line(const std::string& line);
  // Before the frame runs for `delta` seconds, so a score submitted in it finds its step written.
  void StartFrame(double delta);
  // The recording so far; it ends there.
  std::string Take();

 private:
  std::string text_;
  bool recording_ = false;
};

// A frame's length in whole microseconds (at least one), as the window runs it: a step line then
// needs a few digits only, so a 120 s match compresses to some 17 KB instead of 60.
double WholeMicroseconds(double seconds);

// The step line of a frame of `delta` seconds, as the engine runs it (a stalled frame counts at
// most a third of a second), with the digits that give back the very same double.
std::string StepLine(double delta);
