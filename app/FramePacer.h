#pragma once

#include <limits>

// How long the window's loop sleeps after a frame; input wakes it at once whatever the answer.
//
// While anything moves, the rest of the frame at the frame rate; while things only change colour (a
// fade, a pulsing glow) or text, at most kCalmRate, as the eye follows motion and not a slow fade;
// and once they have changed only colour for kPulseAfter, at most kPulseRate: a fade has ended by
// then, and what goes on changing is a pulse, a glow that asks for the player's eye while the board
// waits, and should not keep a core awake for it. While a tween runs (or waits out its delay) or
// pictures are being painted, the loop keeps that pace even through frames that look the same. Once
// the picture has stood still for a few frames with none of that (fewer after a change of colour or
// text alone: a clock's tick brings nothing more), nothing is expected but the clock, which changes
// once a second: the loop sleeps until a little after a second from the last frame it drew, and if
// that showed nothing new, wakes at growing steps up to a second. Whatever the pace, it wakes when
// a task's wait or a delayed call comes due, and a task that waits for the next frame holds the
// pace as a tween does.
class FramePacer {
 public:
  static constexpr int kStillFrames = 6;
  static constexpr int kCalmStillFrames = 2;
  static constexpr double kCalmRate = 30;
  static constexpr double kPulseRate = 15;
  static constexpr double kPulseAfter = 1;   // seconds
  static constexpr double kTick = 1;         // the clock's step
  static constexpr double kLate = 0.02;      // woken this much past a due tick
  static constexpr double kFirstStep = 0.1;  // the first wait past a tick that showed nothing
  static constexpr double kLongestStep = 1;

  struct Frame {
    bool drew = false;
    bool moved = false;  // drawn, and something moved or grew
    bool busy = false;   // a tween runs or waits, or pictures are being painted
    double now = 0;      // when it ended, in seconds
    double spent = 0;    // how long it took
    double frameRate = 60;
    // Until a task or a delayed call comes due, in seconds; 0 if one waits for the next frame.
    double due = std::numeric_limits<double>::infinity();
  };

  double SleepAfter(const Frame& frame);

 private:
  double Pace(const Frame& frame);

  int stillFrames_ = 0;
  bool calm_ = false;
  double calmSince_ = 0;  // the first drawn frame of the colour-only changes
  double drawnAt_ = 0;
  double step_ = kFirstStep;
};
