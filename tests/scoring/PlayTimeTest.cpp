/*
 * Checks the play clock's text and the TimeToString helpers. Some clock checks set the elapsed
 * time directly and let one frame refresh the text, so an hour of play costs a single step; others
 * run the loop to see the clock scale, stop and resume.
 */
#include <string>

#include "scoring/TimeToString.h"
#include "tests/scoring/ScoringFixture.h"

using namespace platform;

namespace {

struct ClockCase {
  float seconds;
  const char* shown;
};

class PlayTimeTest : public ScoringTest, public testing::WithParamInterface<ClockCase> {
 protected:
  const std::string& TimeText() const { return Stats().timeText->text; }

  // One frame that ends with `seconds` of play; a quarter second adds up without rounding.
  void PlayedFor(float seconds) {
    Stats().startTime = 0;
    // The total is set one frame short: for 187 it starts at 186.75, and the step brings it to
    // 187, shown as 03:07.
    Stats().totalTime = seconds - 0.25f;
    HeadlessLoop(engine, 0.25).Step();
  }
};

TEST_P(PlayTimeTest, TheTimeTextShowsMinutesAndSecondsUpTo99Minutes) {
  PlayedFor(GetParam().seconds);
  EXPECT_EQ(TimeText(), std::string("time: ") + GetParam().shown);
}

// 59.9 loses its fraction instead of rounding up to 01:00. 5940 is 99 * 60 and still reads as a
// clock; half a second more does not.
INSTANTIATE_TEST_SUITE_P(Elapsed, PlayTimeTest,
                         testing::Values(ClockCase{59.9f, "00:59"}, ClockCase{187, "03:07"},
                                         ClockCase{3600, "60:00"}, ClockCase{5940, "99:00"},
                                         ClockCase{5940.5f, "∞"}));

// The count runs on game time, so the automatic finish's double speed doubles it too; a won
// game stops it where it stands.
TEST_F(PlayTimeTest, TheCountFollowsGameTimeAndStandsStillWhileStopped) {
  const float before = Stats().GetGameTime();
  engine.time.timeScale = 2;
  loop.RunFor(1);
  EXPECT_NEAR(Stats().GetGameTime() - before, 2, 0.001f);
  engine.time.timeScale = 1;

  PlayedFor(75);
  ASSERT_EQ(TimeText(), "time: 01:15");
  Stats().StopTime();
  loop.RunFor(3);
  EXPECT_EQ(TimeText(), "time: 01:15");
  EXPECT_FLOAT_EQ(Stats().GetGameTime(), 75);

  Stats().StartTime();
  // The count resumes from 75, without the three stopped seconds: 75 + 1.1 = 76.1, with the extra
  // tenth keeping it clear of the second's boundary.
  loop.RunFor(1.1);
  EXPECT_EQ(TimeText(), "time: 01:16");
}

TEST(TimeToStringTest, LongTimesReadAsClockOrAsDaysAndHours) {
  EXPECT_EQ(TimeToString::GetLongTimeString(3661), "01:01:01");
  EXPECT_EQ(TimeToString::GetLongTimeString(86400), "24:00:00");
  // 24 hours exactly still reads as a clock, while 25 hours switches to days and hours, dropping
  // minutes and seconds.
  EXPECT_EQ(TimeToString::GetLongTimeString(25 * 3600), "1d 1h");
  EXPECT_EQ(TimeToString::GetTimeStringDHFormat(3 * 86400 + 5 * 3600 + 59 * 60), "3d 5h");
  EXPECT_EQ(TimeToString::GetTimeStringHMSFormat(59.99f), "00:00:59");
  EXPECT_EQ(TimeToString::GetTimeStringMSFormat(0), "00:00");
  EXPECT_EQ(TimeToString::GetTimeStringMSFormat(6000), "100:00");
}

}  // namespace
