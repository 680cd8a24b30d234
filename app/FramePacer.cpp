#include "app/FramePacer.h"

#include <algorithm>

double FramePacer::SleepAfter(const Frame& frame) {
  if (frame.drew) {
    stillFrames_ = 0;
    if (!frame.moved && !calm_)
      calmSince_ = frame.now;
    calm_ = !frame.moved;
    drawnAt_ = frame.now;
    step_ = kFirstStep;
  } else if (!frame.busy) {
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
