#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "match/timereffect.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "tests/board/BoardFixture.h"

namespace platform {
inline void PrintTo(const Color& c, std::ostream* os) {
  *os << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}
}  // namespace platform

namespace {

using platform::Color;
using platform::Image;

// The countdown of the real board scene, after the deal of the fixture.
class CountdownTest : public BoardTest {
 protected:
  timereffect& Timer() const { return *timereffect::instance(); }
  const std::string& Shown() const { return Timer().timeText->text; }
  Color Colour() const { return Timer().timeText->color; }
  static bool Showing(const Image* picture) {
    return picture->GetNode().ActiveInHierarchy() && picture->GetNode().localScale.x > 0;
  }
  bool SummaryShown() const { return Timer().scoresummury->ActiveSelf(); }

  void CountFrom(float seconds) {
    Timer().timeRemaining = seconds;
    Timer().Unpause();
  }
  // One stalled frame, at a game speed that carries the time left from where it is to `to`.
  void LeapTo(float to) {
    constexpr double kFrame = 1.0 / 3;
    engine.time.timeScale = static_cast<float>((Timer().timeRemaining - to) / kFrame);
    engine.Frame(kFrame);
    engine.time.timeScale = 1;
  }
};

TEST_F(CountdownTest, ShowsWholeSecondsUnderAMinuteAndMinutesAndSecondsFromOne) {
  struct Case {
    float time;
    const char* shown;
  };
  // Under a minute the whole seconds alone; the last counted frame may leave the time a little
  // under zero, which still shows 0.
  for (const Case& c :
       {Case{125.4f, "02:05"}, Case{75.9f, "01:15"}, Case{60.0f, "01:00"}, Case{59.99f, "59"},
        Case{9.5f, "9"}, Case{0, "0"}, Case{-0.01f, "0"}, Case{600, "10:00"}}) {
    SCOPED_TRACE(c.time);
    Timer().pause();
    Timer().timeRemaining = c.time;
    loop.Step();
    EXPECT_EQ(Shown(), c.shown);
  }
  // The frame shows the time before it counts its own delta.
  CountFrom(60);
  loop.Step();
  EXPECT_EQ(Shown(), "01:00");
  loop.Step();
  EXPECT_EQ(Shown(), "59");
}

TEST_F(CountdownTest, StandsStillAfterTheDealUntilTheFirstCardActionThenCountsGameTime) {
  EXPECT_FALSE(Timer().timerIsRunning);
  loop.RunFor(3);
  EXPECT_EQ(Timer().timeRemaining, 120);
  EXPECT_EQ(Shown(), "02:00");

  TapStock();
  ASSERT_TRUE(Timer().timerIsRunning);
  float before = Timer().timeRemaining;
  loop.RunFor(1);
  EXPECT_NEAR(before - Timer().timeRemaining, 1, 1e-3);
  // Twice as fast when the game runs twice as fast.
  engine.time.timeScale = 2;
  before = Timer().timeRemaining;
  loop.RunFor(1);
  EXPECT_NEAR(before - Timer().timeRemaining, 2, 1e-3);
}

// Two minutes, frame by frame, from the first card action to the time up.
TEST_F(CountdownTest, AMatchOfTwoMinutesWarnsAndCountsItsLastSecondsDown) {
  const Color waiting = Colour();
  std::vector<Color> colours{waiting};
  std::vector<std::string> images;  // each countdown image, once, as it is shown
  std::map<std::string, float> warnedAt;
  bool counted = false;
  bool threeMinutes = false;
  const auto frame = [&] {
    loop.Step();
    const float time = Timer().timeRemaining;
    if (!counted && time < 120) {
      counted = true;
      EXPECT_GT(time, 119.9f);
      EXPECT_TRUE(Timer().timeshown5);
      EXPECT_TRUE(Showing(Timer().twomin));
      EXPECT_EQ(Audio().CountOf("Sounds/minute"), 1);
    }
    threeMinutes = threeMinutes || Timer().threemin->GetNode().ActiveSelf();
    if (Colour() != colours.back())
      colours.push_back(Colour());
    const Image& picture = *Timer().countdownobject;
    if (Showing(&picture) && (images.empty() || images.back() != picture.sprite->name))
      images.push_back(picture.sprite->name);
    for (const char* line : {"HalfTime", "30 sec", "10 sec", "Countdown complete!"}) {
      if (!warnedAt.contains(line) && log.Contains(line))
        warnedAt[line] = time;
    }
  };
  const Vec2 stock = StockPile().Position().xy();
  engine.input.PointerDown(stock);
  frame();
  engine.input.PointerUp(stock);
  frame();
  ASSERT_TRUE(counted);
  while (Timer().timerIsRunning && engine.time.time < 200)
    frame();

  EXPECT_TRUE(log.Contains("Time has run out!"));
  EXPECT_EQ(Timer().timeRemaining, 0);
  EXPECT_EQ(Shown(), "0");
  EXPECT_FALSE(threeMinutes);
  EXPECT_FALSE(Timer().timeshown6);
  ASSERT_EQ(warnedAt.size(), 4u);
  EXPECT_GT(warnedAt["HalfTime"], 59.5f);
  EXPECT_LT(warnedAt["HalfTime"], 60);
  EXPECT_GT(warnedAt["30 sec"], 29.5f);
  EXPECT_LT(warnedAt["30 sec"], 30);
  EXPECT_GT(warnedAt["10 sec"], 10.5f);
  EXPECT_LT(warnedAt["10 sec"], 11);
  // One image a second: the tenth has gone about a second before the end.
  EXPECT_NEAR(warnedAt["Countdown complete!"], 1, 0.1f);
  for (const char* line : {"HalfTime", "30 sec", "10 sec", "Countdown complete!"})
    EXPECT_EQ(log.Count(line), 1) << line;
  std::vector<std::string> tenToOne;
  for (int second = 10; second >= 1; --second)
    tenToOne.push_back("Timer/countdown" + std::to_string(second));
  EXPECT_EQ(images, tenToOne);
  EXPECT_EQ(Audio().CountOf("Sounds/minute"), 2);
  EXPECT_EQ(Audio().CountOf("Sounds/thirty"), 1);
  EXPECT_EQ(Audio().CountOf("Sounds/tick"), 10);
  EXPECT_EQ(Audio().CountOf("Sounds/timeup"), 1);
  // Warning under two minutes, danger under one, and never back.
  EXPECT_EQ(colours, (std::vector<Color>{waiting, Timer().waringncolor, Timer().dangercolor}));
  // Each warning has shown and gone.
  for (const Image* warning : {Timer().twomin, Timer().onemin, Timer().thirtysec})
    EXPECT_FALSE(warning->GetNode().ActiveSelf()) << warning->GetNode().name;
}

TEST_F(CountdownTest, AWarningWindowLeavesOutBothEnds) {
  Timer().pause();
  for (const float end : {60.0f, 59.5f}) {
    Timer().timeRemaining = end;
    loop.Step();
    EXPECT_FALSE(Timer().timeshown) << end;
  }
  Timer().timeRemaining = 59.51f;
  loop.Step();
  EXPECT_TRUE(Timer().timeshown);
  EXPECT_TRUE(log.Contains("HalfTime"));
}

TEST_F(CountdownTest, AFrameThatLeapsOverAWindowSkipsItsWarningForGood) {
  struct Case {
    float from;
    float to;
    const char* line;
    bool timereffect::*shown;
  };
  for (const Case& c : {Case{60.2f, 59.4f, "HalfTime", &timereffect::timeshown},
                        Case{30.2f, 29.4f, "30 sec", &timereffect::timeshown2},
                        Case{11.1f, 10.4f, "10 sec", &timereffect::timeshown3}}) {
    SCOPED_TRACE(c.line);
    CountFrom(c.from);
    LeapTo(c.to);
    EXPECT_NEAR(Timer().timeRemaining, c.to, 1e-3);
    loop.RunFor(3);
    EXPECT_FALSE(Timer().*c.shown);
    EXPECT_FALSE(log.Contains(c.line));
  }
  EXPECT_EQ(Audio().CountOf("Sounds/minute"), 0);
  EXPECT_EQ(Audio().CountOf("Sounds/thirty"), 0);
  // No picture counts the rest down either.
  loop.RunFor(8);
  EXPECT_TRUE(log.Contains("Time has run out!"));
  EXPECT_FALSE(Timer().countdownobject->GetNode().ActiveSelf());
  EXPECT_EQ(Audio().CountOf("Sounds/tick"), 0);
}

TEST_F(CountdownTest, APauseLetsTheShownImageFinishAndEndsTheCountdownForGood) {
  CountFrom(11.2f);
  while (Timer().timeRemaining > 10.7f)
    loop.Step();
  ASSERT_TRUE(Timer().timeshown3);
  Timer().pause();
  const platform::SpriteRef first = Timer().countdownobject->sprite;
  const Node& picture = Timer().countdownobject->GetNode();
  float largest = 0;
  for (int i = 0; i < 120; ++i) {
    loop.Step();
    largest = std::max(largest, picture.localScale.x);
  }
  EXPECT_FLOAT_EQ(largest, 1);
  EXPECT_EQ(picture.localScale.x, 0);
  EXPECT_EQ(Audio().CountOf("Sounds/tick"), 1);

  Timer().Unpause();
  loop.RunFor(12);
  EXPECT_TRUE(log.Contains("Time has run out!"));
  EXPECT_EQ(Audio().CountOf("Sounds/tick"), 1);
  EXPECT_EQ(Timer().countdownobject->sprite, first);
  EXPECT_EQ(Timer().currentImageIndex, 1);
  EXPECT_FALSE(log.Contains("Countdown complete!"));
}

TEST_F(CountdownTest, TheTimeUpShowsItsPictureAndTheSummaryLaterAndOnlyOnce) {
  CountFrom(0.3f);
  const double upAt = StepUntil([this] { return log.Contains("Time has run out!"); }, loop);
  ASSERT_GT(upAt, 0);
  EXPECT_EQ(Timer().timeRemaining, 0);
  EXPECT_FALSE(Timer().timerIsRunning);
  EXPECT_TRUE(Timer().timerimage->GetNode().ActiveSelf());
  EXPECT_EQ(Audio().CountOf("Sounds/timeup"), 1);
  EXPECT_FALSE(SummaryShown());

  // A card played while the picture shows does not run the countdown again.
  TapStock();
  EXPECT_FALSE(Timer().timerIsRunning);
  const double summaryAt = StepUntil([this] { return SummaryShown(); }, loop);
  ASSERT_GT(summaryAt, 0);
  // One second growing, 0.8 s held, one second shrinking: to the frame (the growth counts the
  // frame the time ran out in).
  EXPECT_NEAR(summaryAt - upAt, 2.8, 1.5 / 60);
  EXPECT_EQ(log.Count("Time has run out!"), 1);
  EXPECT_EQ(Audio().CountOf("Sounds/timeup"), 1);
  EXPECT_EQ(Shown(), "0");
}

}  // namespace
