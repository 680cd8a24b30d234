#pragma once

#include <fstream>
#include <string>

#include "platform/Math.h"

// A game played in the window, written as a brindle-sim script that replays it frame for frame:
// the match (`seed N`, or `match CODE` for one joined by its code) and the window's size, then
// each frame's input lines followed by its `step`.
class Recording {
 public:
  // False, with `error` saying why, when the file cannot be written.
  // `match` is the script's first line: "seed 7" or "match P4RX-96C3".
  bool Open(const std::string& path, const std::string& match, platform::Vec2 screen,
            std::string& error);
  bool IsOpen() const { return file_.is_open(); }
  // A write failed (a full disk, say): the log said so once and the recording stopped there, so
  // the file does not replay the whole game.
  bool Failed() const { return failed_; }

  void Line(const std::string& line);
  // Ends the frame that ran for `delta` seconds, with the exact delta so the replay's clocks
  // land on the very same values.
  void EndFrame(double delta);

 private:
  void StopIfFailed();

  std::ofstream file_;
  std::string path_;
  bool failed_ = false;
};
