#include <gtest/gtest.h>

#include "animation/Timer.h"
#include "animation/TweenAnimator.h"
#include "platform/Engine.h"
#include "platform/Log.h"

using namespace platform;

namespace {

class TimerTest : public testing::Test {
 protected:
  TimerTest() { loop.Step(); }

  // Frames from now until the timer of `seconds` fires.
  int FramesUntilFired(float seconds) {
    bool fired = false;
    Timer(seconds, [&] { fired = true; });
    int frames = 0;
    while (!fired && frames < 1000) {
      loop.Step();
      ++frames;
    }
    return frames;
  }

  Engine engine;
  Scene& scene = engine.scenes.CreateScene("board");
  Node& first = scene.CreateRoot("first animator");
  Node& second = scene.CreateRoot("second animator");
  TweenAnimator& older = first.AddComponent<TweenAnimator>();
  TweenAnimator& newest = second.AddComponent<TweenAnimator>();
  HeadlessLoop loop{engine};  // 60 fps
};

TEST_F(TimerTest, ATimerWaitsGameTimeAndAtLeastOneFrame) {
  EXPECT_EQ(FramesUntilFired(0), 1);
  EXPECT_EQ(FramesUntilFired(-1), 1);
  EXPECT_EQ(FramesUntilFired(0.25f), 15);
  engine.time.timeScale = 2;
  loop.Step();
  EXPECT_EQ(FramesUntilFired(0.25f), 8);
}

TEST_F(TimerTest, TimersRunOnTheAnimatorCreatedLastAndStopWithIt) {
  EXPECT_EQ(TweenAnimator::instance(), &newest);
  bool fired = false;
  Timer(0.1f, [&] { fired = true; });
  older.SetEnabled(false);  // not the one the timer runs on
  loop.RunFor(0.2);
  EXPECT_TRUE(fired);

  fired = false;
  Timer(0.1f, [&] { fired = true; });
  second.Destroy();
  loop.RunFor(0.2);
  EXPECT_FALSE(fired);

  // The newest is gone and the older one does not stand in for it: nothing runs, and the log
  // says why.
  EXPECT_EQ(TweenAnimator::instance(), nullptr);
  LogCapture log;
  Timer(0, [&] { fired = true; });
  loop.Step(2);
  EXPECT_FALSE(fired);
  EXPECT_TRUE(log.Contains("Timer not started: there is no TweenAnimator"));
}

}  // namespace
