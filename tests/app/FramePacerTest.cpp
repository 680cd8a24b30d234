#include <gtest/gtest.h>

#include "app/FramePacer.h"

namespace {

constexpr double kFrame = 1.0 / 60;

using Frame = FramePacer::Frame;

Frame Drawn(double now, bool moved, double spent = 0) {
  return {.drew = true, .moved = moved, .now = now, .spent = spent};
}

Frame Same(double now, bool busy = false) {
  return {.busy = busy, .now = now};
}

// The loop keeps the frame rate while things move, the calm rate while they only fade, holds it
// while a tween or a painting is under way, and once the picture stands still sleeps until just
// past the clock's next second, then at growing steps.
TEST(FramePacer, SleepsTheFrameOutWhileThingsChangeAndTillTheClocksNextSecondWhenStill) {
  FramePacer pacer;
  double now = 10;
  EXPECT_NEAR(pacer.SleepAfter(Drawn(now, true, 0.004)), kFrame - 0.004, 1e-9);
  EXPECT_EQ(pacer.SleepAfter(Drawn(now, true, 0.5)), 0) << "a frame that overran";
  EXPECT_NEAR(pacer.SleepAfter(Drawn(now, false)), 1 / FramePacer::kCalmRate, 1e-9) << "a fade";
  EXPECT_NEAR(pacer.SleepAfter(Drawn(now, true)), kFrame, 1e-9);
  for (int i = 1; i < FramePacer::kStillFrames; ++i) {
    now += kFrame;
    EXPECT_NEAR(pacer.SleepAfter(Same(now)), kFrame, 1e-9) << "still frame " << i;
  }
  // A tween waiting out its delay, or a painting, holds the pace however long it takes.
  for (int i = 0; i < 20; ++i)
    EXPECT_NEAR(pacer.SleepAfter(Same(now, true)), kFrame, 1e-9);
  for (int i = 1; i < FramePacer::kStillFrames; ++i)
    pacer.SleepAfter(Same(now));
  now += kFrame;
  const double toTick = 10 + FramePacer::kTick + FramePacer::kLate - now;
  EXPECT_NEAR(pacer.SleepAfter(Same(now)), toTick, 1e-9);
  // The tick showed nothing (no clock runs): the waits grow to a second.
  now += toTick;
  for (const double expected : {0.1, 0.2, 0.4, 0.8, 1.0, 1.0}) {
    const double wait = pacer.SleepAfter(Same(now));
    EXPECT_NEAR(wait, expected, 1e-9);
    now += wait;
  }
  // A frame that draws (the clock, or input) starts over.
  EXPECT_NEAR(pacer.SleepAfter(Drawn(now, true)), kFrame, 1e-9);
}

// A fade keeps the calm rate; colour that goes on changing past a second is a pulse and is drawn
// at the pulse rate, until something moves.
TEST(FramePacer, ColourThatGoesOnChangingIsDrawnAtThePulseRate) {
  FramePacer pacer;
  double now = 10;
  for (double t = 0; t < FramePacer::kPulseAfter - 1e-6; t += 1 / FramePacer::kCalmRate) {
    EXPECT_NEAR(pacer.SleepAfter(Drawn(now + t, false)), 1 / FramePacer::kCalmRate, 1e-9)
        << "a fade, " << t << " s in";
  }
  now += FramePacer::kPulseAfter;
  EXPECT_NEAR(pacer.SleepAfter(Drawn(now, false)), 1 / FramePacer::kPulseRate, 1e-9);
  EXPECT_NEAR(pacer.SleepAfter(Same(now + 0.01, true)), 1 / FramePacer::kPulseRate, 1e-9)
      << "a frame that looked the same";
  EXPECT_NEAR(pacer.SleepAfter(Drawn(now + 0.1, true)), kFrame, 1e-9) << "a card moved";
  EXPECT_NEAR(pacer.SleepAfter(Drawn(now + 0.2, false)), 1 / FramePacer::kCalmRate, 1e-9)
      << "a new fade";
  // A change of colour or text alone (the clock's tick) is watched for fewer frames.
  for (int i = 1; i < FramePacer::kCalmStillFrames; ++i)
    EXPECT_NEAR(pacer.SleepAfter(Same(now + 0.2)), 1 / FramePacer::kCalmRate, 1e-9);
  EXPECT_NEAR(pacer.SleepAfter(Same(now + 0.2)), FramePacer::kTick + FramePacer::kLate, 1e-9);
}

// A task's wait or a delayed call wakes the loop when it comes due, whatever the pace; a task
// waiting for the next frame holds the pace as a tween does.
TEST(FramePacer, WakesWhenATaskOrADelayedCallComesDue) {
  FramePacer pacer;
  double now = 10;
  pacer.SleepAfter(Drawn(now, true));
  for (int i = 1; i < FramePacer::kStillFrames; ++i)
    pacer.SleepAfter(Same(now));
  Frame waiting = Same(now);
  waiting.due = 0.3;
  EXPECT_NEAR(pacer.SleepAfter(waiting), 0.3, 1e-9) << "still, the clock's tick later";
  waiting.due = 5;
  EXPECT_NEAR(pacer.SleepAfter(waiting), FramePacer::kTick + FramePacer::kLate, 1e-9);
  waiting.due = 0;
  for (int i = 0; i < 2 * FramePacer::kStillFrames; ++i)
    EXPECT_NEAR(pacer.SleepAfter(waiting), kFrame, 1e-9) << "polling frame " << i;
  waiting.due = 0.001;
  EXPECT_NEAR(pacer.SleepAfter(waiting), 0.001, 1e-9) << "within the frame";
}

}  // namespace
