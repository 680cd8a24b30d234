#pragma once

#include <compare>
#include <optional>
#include <string>
#include <string_view>

// Local wall-clock dates, as the player sees them: "best score of the day" turns over at local
// midnight, so no time zone is carried.
namespace platform {

struct DateTime {
  int year = 1;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;

  static DateTime MinValue() { return {}; }

  // Fields are declared from the most significant down, so member-wise order is time order.
  auto operator<=>(const DateTime&) const = default;

  DateTime Date() const { return {year, month, day, 0, 0, 0}; }
  // The date and time `seconds` later (earlier when negative), across days, months and years;
  // held at the earliest date rather than going before it.
  DateTime Plus(long long seconds) const;
  std::string ToString() const;  // "YYYY-MM-DD HH:MM:SS"
  // Accepts exactly the ToString form holding a real calendar date; anything else is nullopt.
  static std::optional<DateTime> Parse(std::string_view text);
};

class Clock {
 public:
  virtual ~Clock();
  virtual DateTime Now() const = 0;
  DateTime Today() const { return Now().Date(); }
};

class SystemClock : public Clock {
 public:
  DateTime Now() const override;
};

// A clock that stands still until told otherwise, so tests can cross midnight on demand.
class FixedClock : public Clock {
 public:
  explicit FixedClock(DateTime now = {}) : now_(now) {}
  DateTime Now() const override { return now_; }
  void Set(DateTime now) { now_ = now; }

 private:
  DateTime now_;
};

}  // namespace platform
