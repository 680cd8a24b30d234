/*
 * Checks a calendar date-time value against fixed examples: reading it from text, printing it,
 * ordering it, adding seconds to it, and getting it from a clock. Reading and printing are checked
 * as inverses, and the clock and arithmetic tests then use both to build or compare values.
 * Rejected text comes back as an empty optional, so good and bad input fit in one table. Only the
 * system clock gives an unpredictable value, so just its general shape is tested.
 */
#include "platform/DateTime.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

struct ParseCase {
  const char* text;
  std::optional<DateTime> expected;
};

TEST(DateTimeTest, ParsesOnlyTheExactFormOfARealDate) {
  const ParseCase cases[] = {
      {"2024-03-07 09:05:01", DateTime{2024, 3, 7, 9, 5, 1}},
      {"0001-01-01 00:00:00", DateTime{}},
      {"9999-12-31 23:59:59", DateTime{9999, 12, 31, 23, 59, 59}},
      {"2024-02-29 12:00:00", DateTime{2024, 2, 29, 12, 0, 0}},  // leap year
      {"2000-02-29 12:00:00", DateTime{2000, 2, 29, 12, 0, 0}},  // leap century
      {"1900-02-29 12:00:00", std::nullopt},                     // century, not leap
      {"2023-02-29 12:00:00", std::nullopt},
      {"2024-02-30 12:00:00", std::nullopt},
      {"2024-04-31 12:00:00", std::nullopt},
      {"2024-13-01 12:00:00", std::nullopt},
      {"2024-00-01 12:00:00", std::nullopt},
      {"2024-01-00 12:00:00", std::nullopt},
      {"0000-01-01 00:00:00", std::nullopt},
      {"2024-01-01 24:00:00", std::nullopt},
      {"2024-01-01 23:60:00", std::nullopt},
      {"2024-01-01 23:59:60", std::nullopt},
      {"2024-01-01 12:00:00 ", std::nullopt},  // trailing junk
      {"2024-01-01 12:00:0", std::nullopt},
      {"2024-1-01 12:00:00", std::nullopt},
      {"2024-01-01T12:00:00", std::nullopt},
      {"2024/01/01 12:00:00", std::nullopt},
      {"2024-+1-01 12:00:00", std::nullopt},
      {"2024- 1-01 12:00:00", std::nullopt},
      {"20a4-01-01 12:00:00", std::nullopt},
      {"", std::nullopt},
  };
  for (const ParseCase& c : cases) {
    EXPECT_EQ(DateTime::Parse(c.text), c.expected) << '"' << c.text << '"';
  }
}

TEST(DateTimeTest, TextRoundTripsAndIsZeroPadded) {
  EXPECT_EQ(DateTime::MinValue().ToString(), "0001-01-01 00:00:00");
  // A default-constructed value is already the first moment of year 1, not an all-zero date. The
  // second row of the parse table counts on this.
  EXPECT_EQ(DateTime{}, DateTime::MinValue());
  for (const DateTime& d :
       {DateTime{}, DateTime{987, 6, 5, 4, 3, 2}, DateTime{2024, 12, 31, 23, 59, 59}}) {
    EXPECT_EQ(DateTime::Parse(d.ToString()), d) << d.ToString();
  }
  EXPECT_EQ(DateTime({987, 6, 5, 4, 3, 2}).ToString(), "0987-06-05 04:03:02");
}

TEST(DateTimeTest, OrdersByTimeAndDateDropsTheClock) {
  const DateTime evening{2024, 3, 7, 23, 59, 59};
  // One second after `evening`, yet on another day, so the two Date() values must differ as well.
  const DateTime nextMorning{2024, 3, 8, 0, 0, 0};
  EXPECT_LT(evening, nextMorning);
  // A later hour must not outrank an earlier day.
  EXPECT_LT((DateTime{2024, 1, 31, 23, 0, 0}), (DateTime{2024, 2, 1, 0, 0, 0}));
  EXPECT_LT((DateTime{2023, 12, 31, 0, 0, 0}), (DateTime{2024, 1, 1, 0, 0, 0}));
  EXPECT_LT(DateTime::MinValue(), evening);
  EXPECT_EQ(evening.Date(), (DateTime{2024, 3, 7, 0, 0, 0}));
  EXPECT_LT(evening.Date(), evening);
  EXPECT_NE(evening.Date(), nextMorning.Date());
}

TEST(DateTimeTest, FixedClockTodayFollowsSet) {
  FixedClock clock({2024, 3, 7, 23, 59, 59});
  EXPECT_EQ(clock.Today(), (DateTime{2024, 3, 7, 0, 0, 0}));
  // The clock moves only through Set; Today() must be worked out from the new value, not kept from
  // the old one.
  clock.Set({2024, 3, 8, 0, 0, 1});
  EXPECT_EQ(clock.Now(), (DateTime{2024, 3, 8, 0, 0, 1}));
  EXPECT_EQ(clock.Today(), (DateTime{2024, 3, 8, 0, 0, 0}));
}

TEST(DateTimeTest, SystemClockGivesARealLocalDate) {
  // Read once and kept, since a second reading could fall in the next second. The round trip shows
  // that each field is in range, as Parse refuses values such as month 13.
  const DateTime now = SystemClock{}.Now();
  EXPECT_EQ(DateTime::Parse(now.ToString()), now);
  EXPECT_GT(now.year, 2000);
}

}  // namespace
}  // namespace platform

TEST(DateTimeTest, PlusCrossesDaysMonthsYearsAndLeapDays) {
  struct Case {
    const char* from;
    long long seconds;
    const char* to;
  };
  // 2100 is not a leap year, so a day after February 28 is March 1, while 2000 is one, so a second
  // before March 1 is February 29. In the last row 10 - 60 would land 50 seconds before the
  // minimum, and the result stops at the minimum.
  const Case cases[] = {
      {"2026-12-25 23:59:30", 45, "2026-12-26 00:00:15"},
      {"2026-12-31 23:00:00", 3600, "2027-01-01 00:00:00"},
      {"2024-02-28 12:00:00", 86400, "2024-02-29 12:00:00"},
      {"2100-02-28 12:00:00", 86400, "2100-03-01 12:00:00"},
      {"2000-03-01 00:00:00", -1, "2000-02-29 23:59:59"},
      {"0001-01-01 00:00:10", -60, "0001-01-01 00:00:00"},
  };
  for (const Case& c : cases) {
    // The parse result is dereferenced unchecked, so each `from` has to be a valid date.
    EXPECT_EQ(platform::DateTime::Parse(c.from)->Plus(c.seconds).ToString(), c.to) << c.from;
  }
}
