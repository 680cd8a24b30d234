/*
 * Does the calendar arithmetic, formatting and strict parsing of DateTime, and reads the system's
 * local time. Plus turns a date into a count of days, adds the seconds and converts back, so the
 * two day helpers must stay exact inverses. Parse checks punctuation, then digits, then ranges,
 * each step relying on the one before.
 */
#include "platform/DateTime.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "platform/Log.h"

namespace platform {
namespace {

bool IsLeapYear(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The month must be 1 to 12, because it indexes the table.
int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Reads exactly `width` decimal digits; signs and spaces are not digits, so "+1" or " 1" fail.
std::optional<int> ReadNumber(std::string_view text, std::size_t at, std::size_t width) {
  int value = 0;
  for (std::size_t i = at; i < at + width; ++i) {
    if (text[i] < '0' || text[i] > '9') {
      return std::nullopt;
    }
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

// Days since 0001-01-01 of the proleptic Gregorian calendar, and back.
long long DaysFromCivil(int year, int month, int day) {
  // Years are counted from March, which puts the leap day last, where it shifts no other month.
  // January 2024 therefore belongs to year 2023.
  const long long y = year - (month <= 2 ? 1 : 0);
  const long long era = y / 400;
  const long long yearOfEra = y - era * 400;
  // Days since 1 March: 1 March gives 0, 1 April gives 155 / 5 = 31 and 1 January gives 1532 / 5 =
  // 306.
  const long long dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const long long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  // A 400-year cycle has 146097 days. Taking off 306 makes 0001-01-01 day 0.
  return era * 146097 + dayOfEra - 306;
}

DateTime CivilFromDays(long long days) {
  days += 306;
  const long long era = days / 146097;
  const long long dayOfEra = days - era * 146097;
  // Leap days are taken out before dividing. On the cycle's last day, 146096, this gives 145999 /
  // 365 = 399, where a plain division would give 400.
  const long long yearOfEra =
      (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  // Undoes the month formula: day 31 gives 157 / 153 = 1, which is April.
  const long long mp = (5 * dayOfYear + 2) / 153;
  const int day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
  const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  const int year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
  return {year, month, day, 0, 0, 0};
}

}  // namespace

DateTime DateTime::Plus(long long seconds) const {
  constexpr long long kDay = 24 * 60 * 60;
  const long long total =
      DaysFromCivil(year, month, day) * kDay + hour * 3600LL + minute * 60LL + second + seconds;
  // Stopping here also keeps the division and remainder below on non-negative values, where they
  // split cleanly into day and time.
  if (total < 0)
    return MinValue();
  DateTime later = CivilFromDays(total / kDay);
  const long long inDay = total % kDay;
  later.hour = static_cast<int>(inDay / 3600);
  later.minute = static_cast<int>(inDay / 60 % 60);
  later.second = static_cast<int>(inDay % 60);
  return later;
}

std::string DateTime::ToString() const {
  // Sized for six arbitrary ints, so even a nonsense value cannot truncate.
  char text[80];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute,
                second);
  return text;
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
  static constexpr std::string_view kShape = "0000-00-00 00:00:00";
  if (text.size() != kShape.size()) {
    return std::nullopt;
  }
  // A '0' in the shape marks a digit, left for ReadNumber to check.
  for (std::size_t i = 0; i < kShape.size(); ++i) {
    if (kShape[i] != '0' && text[i] != kShape[i]) {
      return std::nullopt;
    }
  }
  const auto year = ReadNumber(text, 0, 4);
  const auto month = ReadNumber(text, 5, 2);
  const auto day = ReadNumber(text, 8, 2);
  const auto hour = ReadNumber(text, 11, 2);
  const auto minute = ReadNumber(text, 14, 2);
  const auto second = ReadNumber(text, 17, 2);
  if (!year || !month || !day || !hour || !minute || !second) {
    return std::nullopt;
  }
  // The month is tested before DaysInMonth uses it. The time fields need no lower bound, as
  // ReadNumber can't return a negative.
  if (*year < 1 || *month < 1 || *month > 12 || *day < 1 || *day > DaysInMonth(*year, *month) ||
      *hour > 23 || *minute > 59 || *second > 59) {
    return std::nullopt;
  }
  return DateTime{*year, *month, *day, *hour, *minute, *second};
}

Clock::~Clock() = default;

DateTime SystemClock::Now() const {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  if (localtime_r(&now, &local) == nullptr) {
    Log::Error("system clock: local time unavailable; using the earliest date");
    return DateTime::MinValue();
  }
  // A leap second reads as :60; holding it at :59 keeps every reading parseable.
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
          local.tm_hour,        local.tm_min,     std::min(local.tm_sec, 59)};
}

}  // namespace platform
