/*
 * Splits a time in seconds into whole units, largest first, taking each unit's share away before
 * the next is worked out. Fractions of a second are dropped, not rounded.
 */
#include "scoring/TimeToString.h"

#include <cmath>

namespace {

int Floor(float value) {
  return static_cast<int>(std::floor(value));
}

// At least two digits, with a leading zero.
std::string TwoDigits(int value) {
  // Negative values get no padding.
  return (value >= 0 && value < 10 ? "0" : "") + std::to_string(value);
}

}  // namespace

std::string TimeToString::GetTimeStringMSFormat(float seconds) {
  // 125.7 seconds give 2 minutes and a rest of 5.7, shown as "02:05".
  const int m = Floor(seconds / 60);
  const int s = Floor(seconds - 60.0f * static_cast<float>(m));
  return TwoDigits(m) + ":" + TwoDigits(s);
}

std::string TimeToString::GetTimeStringHMSFormat(float seconds) {
  const int h = Floor(seconds / 3600);
  const float rest = seconds - 3600.0f * static_cast<float>(h);
  const int m = Floor(rest / 60);
  const int s = Floor(rest - 60.0f * static_cast<float>(m));
  return TwoDigits(h) + ":" + TwoDigits(m) + ":" + TwoDigits(s);
}

std::string TimeToString::GetTimeStringDHFormat(float seconds) {
  const int d = Floor(seconds / 86400);
  const int h = Floor((seconds - 86400.0f * static_cast<float>(d)) / 3600);
  return std::to_string(d) + "d " + std::to_string(h) + "h";
}

std::string TimeToString::GetLongTimeString(float seconds) {
  // Exactly one day still takes the clock form, "24:00:00"; only longer times switch to days.
  return seconds > 86400 ? GetTimeStringDHFormat(seconds) : GetTimeStringHMSFormat(seconds);
}
