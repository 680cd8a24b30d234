#include "app/FramePacer.h"

#include <algorithm>

double FramePacer::SleepAfter(const Frame& frame) {
  const double wait = Pace(frame);
  // Waking for a task's or a delayed call's time costs a frame; waking late holds up what it does.
  return frame.due > 0 ? std::min(wait, frame.due) : wait;
}

double FramePacer::Pace(const Frame& frame) {
  // A task waiting for the next frame is as busy as a tween.
  const bool busy = frame.busy || frame.due <= 0;
  if (frame.drew) {
    stillFrames_ = 0;
    if (!frame.moved && !calm_)
      calmSince_ = frame.now;
    calm_ = !frame.moved;
    drawnAt_ = frame.now;
    step_ = kFirstStep;
  } else if (!busy) {
    ++stillFrames_;
  } else {
    stillFrames_ = 0;
  }
  if (stillFrames_ < (calm_ ? kCalmStillFrames : kStillFrames)) {
    const double calmRate = frame.now - calmSince_ >= kPulseAfter ? kPulseRate : kCalmRate;
    const double rate =
        std::max(calm_ ? std::min(frame.frameRate, calmRate) : frame.frameRate, 1.0);
    return std::max(1 / rate - frame.spent, 0.0);
  }
  const double tickDue = drawnAt_ + kTick + kLate;
  if (frame.now < tickDue)
    return tickDue - frame.now;
  const double wait = step_;
  step_ = std::min(step_ * 2, kLongestStep);
  return wait;
}
