#pragma once

#include <string>

// Clock texts for play times given in seconds.
class TimeToString {
 public:
  // "mm:ss"; minutes keep counting past 59.
  static std::string GetTimeStringMSFormat(float seconds);
  // "hh:mm:ss"; hours keep counting past 23.
  static std::string GetTimeStringHMSFormat(float seconds);
  // Whole days and hours, as "1d 1h".
  static std::string GetTimeStringDHFormat(float seconds);
  // Days and hours past one day, the clock form below.
  static std::string GetLongTimeString(float seconds);
};
